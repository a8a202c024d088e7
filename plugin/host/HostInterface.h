#pragma once

#include "CallingConvention.h"

#include <cstdint>

// The host's plug-in functions, bound by name from its main program at attach.
// Functions the plug-in only needs to find, not call, are kept as plain addresses.

using BkaGetVersion = const char*(TOLVANE_HOST_CALL*)();
using BkaCommand = void(TOLVANE_HOST_CALL*)(void* window, const char* command);
using BkaGetWindowHandles = int(TOLVANE_HOST_CALL*)(void** main, void** tree, void** list, void** view);
// The host passes a pointer-sized LPARAM to both callbacks; with stdcall the
// callee pops its arguments, so the sizes must be exactly the host's.
using HostCommandCallback = void(TOLVANE_HOST_CALL*)(void* window, std::intptr_t param);
using HostUICallback = unsigned(TOLVANE_HOST_CALL*)(void* window, std::intptr_t param);
using BkaRegisterCommand = unsigned(TOLVANE_HOST_CALL*)(const char* text, int target, HostCommandCallback callback);
using BkaRegisterUICallback = unsigned(TOLVANE_HOST_CALL*)(unsigned command, HostUICallback callback);
using BkaGetDataFolder = const char*(TOLVANE_HOST_CALL*)();
using BkaGetCurrentMailBox = const char*(TOLVANE_HOST_CALL*)();
using BkaGetFolderDisplayName = char*(TOLVANE_HOST_CALL*)(const char* folder);
using BkaGetNextMail = int(TOLVANE_HOST_CALL*)(int start, char* mailId, int size, int selected);
using BkaSetSel = void(TOLVANE_HOST_CALL*)(const char* mailId, int select);
using BkaGetSource = char*(TOLVANE_HOST_CALL*)(const char* mailId);
using BkaSetSource = void(TOLVANE_HOST_CALL*)(const char* mailId, const char* source);
using BkaAlloc = void*(TOLVANE_HOST_CALL*)(unsigned size);
using BkaFree = void(TOLVANE_HOST_CALL*)(void* memory);
using BkaMIMEHeader = char*(TOLVANE_HOST_CALL*)(const char* in, char* charset, int size, int encode);
using BkaSetStatus = int(TOLVANE_HOST_CALL*)(const char* mailId, unsigned set, unsigned reset);
using BkaMoveMessages = int(TOLVANE_HOST_CALL*)(const char* mailIds, const char* folder, int copy);

struct HostInterface {
    BkaGetVersion GetVersion = nullptr;
    BkaCommand Command = nullptr;
    BkaGetWindowHandles GetWindowHandles = nullptr;
    BkaRegisterCommand RegisterCommand = nullptr;
    BkaRegisterUICallback RegisterUICallback = nullptr;
    BkaGetDataFolder GetDataFolder = nullptr;
    void* GetTempFolder = nullptr;
    void* GetTempFileName = nullptr;
    BkaGetCurrentMailBox GetCurrentMailBox = nullptr;
    void* SetCurrentMailBox = nullptr;
    void* GetCurrentFolder = nullptr;
    void* SetCurrentFolder = nullptr;
    BkaGetFolderDisplayName GetFolderDisplayName = nullptr;
    void* SetMessageText = nullptr;
    void* GetCurrentMail = nullptr;
    void* SetCurrentMail = nullptr;
    BkaGetNextMail GetNextMail = nullptr;
    BkaSetSel SetSel = nullptr;
    void* AppendMessage = nullptr;
    void* MoveSelectedMessages = nullptr;
    void* GetStatus = nullptr;
    void* ComposeMail = nullptr;
    void* GetCharSet = nullptr;
    BkaGetSource GetSource = nullptr;
    BkaSetSource SetSource = nullptr;
    void* GetHeader = nullptr;
    void* GetText = nullptr;
    void* SetText = nullptr;
    void* GetSpecifiedHeader = nullptr;
    void* SetSpecifiedHeader = nullptr;
    void* CompGetCharSet = nullptr;
    void* CompGetSource = nullptr;
    void* CompSetSource = nullptr;
    void* CompGetHeader = nullptr;
    void* CompGetSpecifiedHeader = nullptr;
    void* CompSetSpecifiedHeader = nullptr;
    void* CompGetText = nullptr;
    void* CompSetText = nullptr;
    void* CompAttachFile = nullptr;
    BkaAlloc Alloc = nullptr;
    void* ReAlloc = nullptr;
    BkaFree Free = nullptr;
    void* ISO_2022_JP = nullptr;
    void* ISO_2022_KR = nullptr;
    void* HZ_GB2312 = nullptr;
    void* ISO_8859_2 = nullptr;
    void* EUC_JP = nullptr;
    void* UTF_7 = nullptr;
    void* UTF_8 = nullptr;
    void* B64Convert = nullptr;
    void* QPConvert = nullptr;
    BkaMIMEHeader MIMEHeader = nullptr;
    void* SerializeRcpts = nullptr;
    void* Connect = nullptr;

    // Optional: callers check that these are present.
    BkaSetStatus SetStatus = nullptr;
    void* NextUnread = nullptr;
    void* ProcessMail = nullptr;
    void* GetSize = nullptr;
    BkaMoveMessages MoveMessages = nullptr;
};

/// Where each name is looked up.
using HostFunctionLookup = void* (*)(const char* name);

/// Binds the table from the main program. The required functions are looked
/// up in order and the first missing one leaves the table unbound and fails;
/// binding again after success succeeds at once. `BKA_SetStatus` is required
/// too unless the host's version text has at most 7 characters and sorts
/// before "2.00.06".
bool BindHostInterface(HostInterface& host, HostFunctionLookup lookup);

/// The process-wide table.
extern HostInterface g_host;
