// The host's plug-in functions, exported from this program by name. Each call
// is logged; functions the plug-in does not rely on yet answer neutrally.

#include "HostState.h"

#include "CallingConvention.h"
#include "MimeDecode.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#ifndef HOSTSIM_EXPORT
#define HOSTSIM_EXPORT
#endif

// Opens a definition whose parameter list follows in its own parentheses. extern "C" keeps the
// exported name unmangled, so that it can be looked up by its plain name.
#define BKA_FUNCTION(type, name) extern "C" HOSTSIM_EXPORT type TOLVANE_HOST_CALL name

// A function that does nothing the plug-in relies on: logged, answers 0.
#define BKA_NEUTRAL(name)            \
    BKA_FUNCTION(long long, name)() { \
        LogHostCall(#name);          \
        return 0;                    \
    }

// The one state shared by all the exports, built on the first call. It is returned by reference,
// so a change made through one function is seen by the next.
HostState& Host() {
    static HostState state;
    return state;
}

// Opens and closes the file for each call, so the lines written so far survive if the program ends
// abruptly. An empty path turns logging off, and a file that cannot be opened is passed over so
// that the host call itself still works.
void LogHostCall(const char* name) {
    const std::string& path = Host().callLogPath;
    if (path.empty()) return;
    if (std::FILE* file = std::fopen(path.c_str(), "ab")) {
        std::fprintf(file, "%s\n", name);
        std::fclose(file);
    }
}

// The pointer leads into the host's own string: it is valid until that string changes and must not
// go to BKA_Free. The same holds for the data folder and the current mailbox.
BKA_FUNCTION(const char*, BKA_GetVersion)() {
    LogHostCall("BKA_GetVersion");
    return Host().version.c_str();
}

BKA_FUNCTION(const char*, BKA_GetDataFolder)() {
    LogHostCall("BKA_GetDataFolder");
    return Host().dataFolder.c_str();
}

BKA_FUNCTION(void*, BKA_Alloc)(unsigned size) {
    LogHostCall("BKA_Alloc");
    // malloc(0) may return null, which a caller would take for a failure, so an empty request gets
    // one byte.
    return std::malloc(size ? size : 1);
}

// Memory from this program must come back here, because a plug-in linked to another C runtime
// cannot free it with its own free. Null is allowed.
BKA_FUNCTION(void, BKA_Free)(void* memory) {
    LogHostCall("BKA_Free");
    std::free(memory);
}

// Decodes a header text to code page 932; encoding is not offered. Returns
// nothing for text it cannot decode; the caller frees the text with BKA_Free.
BKA_FUNCTION(char*, BKA_MIMEHeader)(const char* in, char* charset, int size, int encode) {
    LogHostCall("BKA_MIMEHeader");
    if (!in || encode) return nullptr;
    std::string decoded, found;
    if (!hostsim::DecodeMimeHeader(in, decoded, found)) return nullptr;
    // The charset buffer is optional. A long name is cut but still terminated: with size 8,
    // "iso-2022-jp" arrives as "iso-202".
    if (charset && size > 0) {
        std::snprintf(charset, static_cast<std::size_t>(size), "%s", found.c_str());
    }
    char* text = static_cast<char*>(std::malloc(decoded.size() + 1));
    std::memcpy(text, decoded.c_str(), decoded.size() + 1);
    return text;
}


// Each pointer may be null. The three windows that do not exist are set to null, so the caller
// does not read an uninitialised handle.
BKA_FUNCTION(int, BKA_GetWindowHandles)(void** main, void** tree, void** list, void** view) {
    LogHostCall("BKA_GetWindowHandles");
    if (main) *main = Host().mainWindow;
    if (tree) *tree = nullptr;
    if (list) *list = nullptr;
    if (view) *view = nullptr;
    return 1;
}

BKA_FUNCTION(unsigned, BKA_RegisterCommand)(const char* text, int target, HostCommandCallback callback) {
    LogHostCall("BKA_RegisterCommand");
    Host().commands.push_back({text ? text : "", target, callback, nullptr});
    // The id is the first id plus the position in the list: the third command gets kFirstCommandId
    // + 2. Commands must therefore only be appended, since removing or moving one would change the
    // meaning of ids already handed out.
    return HostState::kFirstCommandId + static_cast<unsigned>(Host().commands.size() - 1);
}

BKA_FUNCTION(unsigned, BKA_RegisterUICallback)(unsigned command, HostUICallback callback) {
    LogHostCall("BKA_RegisterUICallback");
    const unsigned index = command - HostState::kFirstCommandId;
    // The subtraction is unsigned and wraps for ids below the first, hence the separate test for
    // them. With three commands, kFirstCommandId + 3 gives index 3 and is refused.
    if (command < HostState::kFirstCommandId || index >= Host().commands.size()) return 0;
    Host().commands[index].uiCallback = callback;
    return 1;
}

BKA_FUNCTION(const char*, BKA_GetCurrentMailBox)() {
    LogHostCall("BKA_GetCurrentMailBox");
    return Host().currentMailbox.c_str();
}

// The selected messages from after `start` (-1 for the first); the index of
// the one copied into `mailId`, or -1 at the end. Only the selection is kept,
// so `selected` makes no difference.
BKA_FUNCTION(int, BKA_GetNextMail)(int start, char* mailId, int size, int) {
    LogHostCall("BKA_GetNextMail");
    const std::vector<std::string>& selection = Host().selection;
    // With two messages selected, -1 gives 0, 0 gives 1, and 1 gives 2, which ends the walk. The
    // returned index is the next call's start.
    const std::size_t next = start < 0 ? 0 : static_cast<std::size_t>(start) + 1;
    if (next >= selection.size()) return -1;
    if (mailId && size > 0) std::snprintf(mailId, static_cast<std::size_t>(size), "%s", selection[next].c_str());
    return static_cast<int>(next);
}

BKA_FUNCTION(void, BKA_SetSel)(const char* mailId, int select) {
    LogHostCall("BKA_SetSel");
    if (!mailId) return;
    // Prints the file name without its folder, so the output does not depend on where the mail
    // data lies. The flush lets a process reading through a pipe see the line at once.
    std::printf("host: BKA_SetSel %s %s\n", std::filesystem::path(mailId).filename().string().c_str(), select ? "on" : "off");
    std::fflush(stdout);
    std::vector<std::string>& selection = Host().selection;
    auto found = std::find(selection.begin(), selection.end(), mailId);
    // A message already selected is not added again, and a new one goes to the end. Removing one
    // moves those behind it down a place, which shifts the indexes BKA_GetNextMail works with.
    if (select && found == selection.end()) selection.emplace_back(mailId);
    if (!select && found != selection.end()) selection.erase(found);
}

// The message file's whole text; nothing for a message the host cannot
// deliver. Without an id, the current message's.
BKA_FUNCTION(char*, BKA_GetSource)(const char* mailId) {
    LogHostCall("BKA_GetSource");
    if (!mailId) {
        if (Host().selection.empty()) return nullptr;
        // The current message is the first of the selection. The pointer leads into that string,
        // so the selection must not change before the file is opened.
        mailId = Host().selection.front().c_str();
        std::printf("host: BKA_GetSource current %s\n", std::filesystem::path(mailId).filename().string().c_str());
        std::fflush(stdout);
    }
    // Checked after the current message is filled in, so a message marked undeliverable is refused
    // whether it was named or not.
    if (!mailId || Host().undeliverable.count(mailId)) return nullptr;
    std::FILE* file = std::fopen(mailId, "rb");
    if (!file) return nullptr;
    std::string text;
    char buffer[8192];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
    std::fclose(file);
    // An empty file gives a block with just the terminator, not null, so the caller can tell it
    // from a message that cannot be delivered. The caller releases it with BKA_Free.
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// Arguments passed to these are ignored. The 0 reads as a null pointer, a zero count or "failed",
// depending on what the caller expects; BKA_ReAlloc, for one, gives null and leaves the block as
// it was. A function the plug-in comes to rely on needs its own definition in place of its line
// here.
BKA_NEUTRAL(BKA_GetTempFolder)
BKA_NEUTRAL(BKA_GetTempFileName)
BKA_NEUTRAL(BKA_SetCurrentMailBox)
BKA_NEUTRAL(BKA_GetCurrentFolder)
BKA_NEUTRAL(BKA_SetCurrentFolder)
BKA_NEUTRAL(BKA_SetMessageText)
BKA_NEUTRAL(BKA_GetCurrentMail)
BKA_NEUTRAL(BKA_SetCurrentMail)
BKA_NEUTRAL(BKA_AppendMessage)
BKA_NEUTRAL(BKA_MoveSelectedMessages)
BKA_NEUTRAL(BKA_GetStatus)
BKA_NEUTRAL(BKA_ComposeMail)
BKA_NEUTRAL(BKA_GetCharSet)
BKA_NEUTRAL(BKA_GetHeader)
BKA_NEUTRAL(BKA_GetText)
BKA_NEUTRAL(BKA_SetText)
BKA_NEUTRAL(BKA_GetSpecifiedHeader)
BKA_NEUTRAL(BKA_SetSpecifiedHeader)
BKA_NEUTRAL(BKA_CompGetCharSet)
BKA_NEUTRAL(BKA_CompGetSource)
BKA_NEUTRAL(BKA_CompSetSource)
BKA_NEUTRAL(BKA_CompGetHeader)
BKA_NEUTRAL(BKA_CompGetSpecifiedHeader)
BKA_NEUTRAL(BKA_CompSetSpecifiedHeader)
BKA_NEUTRAL(BKA_CompGetText)
BKA_NEUTRAL(BKA_CompSetText)
BKA_NEUTRAL(BKA_CompAttachFile)
BKA_NEUTRAL(BKA_ReAlloc)
BKA_NEUTRAL(BKA_ISO_2022_JP)
BKA_NEUTRAL(BKA_ISO_2022_KR)
BKA_NEUTRAL(BKA_HZ_GB2312)
BKA_NEUTRAL(BKA_ISO_8859_2)
BKA_NEUTRAL(BKA_EUC_JP)
BKA_NEUTRAL(BKA_UTF_7)
BKA_NEUTRAL(BKA_UTF_8)
BKA_NEUTRAL(BKA_B64Convert)
BKA_NEUTRAL(BKA_QPConvert)
BKA_NEUTRAL(BKA_SerializeRcpts)
BKA_NEUTRAL(BKA_Connect)
BKA_NEUTRAL(BKA_NextUnread)
BKA_NEUTRAL(BKA_ProcessMail)
BKA_NEUTRAL(BKA_GetSize)
