// The exported callbacks the host calls, and the attach and detach handlers.

#include "DllMain.h"

#include "AddressInfo.h"
#include "CallingConvention.h"
#include "Guarded.h"
#include "ResourceModule.h"
#include "Tolvane.h"
#include "commands/ContextMenu.h"
#include "commands/FilterStopNotice.h"
#include "filter/IncomingFilter.h"
#include "host/HostInterface.h"
#include "host/PlugInInfo.h"
#include "lists/LiveLists.h"
#include "record/FilterRecord.h"
#include "platform/Module.h"
#include "settings/SettingsSheet.h"
#include "ui/UserInterface.h"

#include <cstring>
#include <string>

namespace {

// Copies one version text into a fixed field of the host's record, cut to fit and always
// zero-terminated. With size 4, "1.2.3" becomes "1.2" and the zero. The size must be at least 1,
// since size - 1 would wrap around at 0.
void CopyVersionValue(const char* name, char* field, std::size_t size) {
    std::string value;
    platform::ReadVersionValue(g_ownModule, name, value);
    std::size_t length = value.size() < size - 1 ? value.size() : size - 1;
    std::memcpy(field, value.data(), length);
    field[length] = '\0';
}

}  // namespace

bool OnProcessAttach(platform::ModuleHandle ownModule) {
    // The order matters: Initialize finds the plug-in's folder and resources through g_ownModule,
    // and GetVersion can be called only once g_host is bound. Version "2.50" passes, while "2.49"
    // and "2.5" (minor 5) are refused. An exception gives 0 and so refuses the load too.
    return Guarded(0, [&] {
               g_ownModule = ownModule;
               if (!BindHostInterface(g_host, platform::FindMainProgramFunction)) return 0;
               if (!IsHostVersionSupported(g_host.GetVersion())) return 0;
               return Initialize() ? 1 : 0;
           }) != 0;
}

void OnProcessDetach() {
    // Nothing thrown by Shutdown may reach the system loader.
    Guarded(0, [] {
        Shutdown();
        return 0;
    });
}

extern "C" {

// Start-up work is already done in OnProcessAttach.
TOLVANE_EXPORT int TOLVANE_HOST_CALL BKC_OnStart() { return 0; }
// The filter's record is written here, never at detach.
TOLVANE_EXPORT int TOLVANE_HOST_CALL BKC_OnExit() {
    return Guarded(0, [] {
        record::SaveFilterRecord();
        return 0;
    });
}

// Filtering that stopped is told here and after a retrieval, never from the
// filter's own call, where a box would hold up the host's retrieval; the
// minute also tells what start-up found when no mail comes.
TOLVANE_EXPORT int TOLVANE_HOST_CALL BKC_OnEveryMinute() {
    return Guarded(0, [] {
        ReadUnreadLiveLists(ReadAgain::Now);
        // Saving here as well as at exit limits what is lost when the host ends without calling
        // BKC_OnExit.
        record::SaveFilterRecord();
        commands::TellOfStoppedFiltering(ui::Current());
        return 0;
    });
}
// The callbacks without work still need their exact parameter lists: under stdcall the called
// function removes its arguments from the stack, so a wrong list would unbalance the host's stack.
TOLVANE_EXPORT int TOLVANE_HOST_CALL BKC_OnOpenFolder(const char*) { return 0; }
TOLVANE_EXPORT int TOLVANE_HOST_CALL BKC_OnOpenMail(const char*) { return 0; }
TOLVANE_EXPORT int TOLVANE_HOST_CALL BKC_OnFinishRetrieve(int) {
    return Guarded(0, [] {
        commands::TellOfStoppedFiltering(ui::Current());
        return 0;
    });
}
TOLVANE_EXPORT int TOLVANE_HOST_CALL BKC_OnRetrieve(const char*, const char*) { return 0; }
TOLVANE_EXPORT int TOLVANE_HOST_CALL BKC_OnOpenCompose(void*, int) { return 0; }
TOLVANE_EXPORT int TOLVANE_HOST_CALL BKC_OnOutgoing(void*, int) { return 0; }
TOLVANE_EXPORT int TOLVANE_HOST_CALL BKC_OnKeyDispatch(void*, int, int) { return 0; }
TOLVANE_EXPORT int TOLVANE_HOST_CALL BKC_OnDragDrop(const char*, const char*, int, int) { return 0; }

TOLVANE_EXPORT int TOLVANE_HOST_CALL BKC_OnMenuInit(void*, void* menu, int menuKind) {
    return Guarded(0, [&] {
        commands::BuildContextMenu(ui::Current(), menu, menuKind);
        return 0;
    });
}

TOLVANE_EXPORT int TOLVANE_HOST_CALL BKC_OnSend(const char* message) {
    // The host gets 0 whether or not the white-listing worked; a failure shows only in the log.
    return Guarded(0, [&] {
        WhiteListRecipients(message);
        return 0;
    });
}

TOLVANE_EXPORT int TOLVANE_HOST_CALL BKC_OnPlugInSetup(void* parent) {
    Guarded(0, [&] {
        OnPlugInSetup(ui::Current(), parent);
        return 0;
    });
    // Guarded's result is dropped, so the host gets 1 even when the settings sheet ended in an
    // exception.
    return 1;
}

TOLVANE_EXPORT int TOLVANE_HOST_CALL BKC_OnPlugInInfo(void* record) {
    return Guarded(0, [&] {
        if (!record) return 0;
        // The host's memory is taken to have the layout of PlugInInfo. The sizes below come from
        // its array members, so each text is cut to its own field.
        auto* info = static_cast<PlugInInfo*>(record);
        CopyVersionValue("ProductName", info->name, sizeof info->name);
        CopyVersionValue("CompanyName", info->vendor, sizeof info->vendor);
        CopyVersionValue("ProductVersion", info->version, sizeof info->version);
        CopyVersionValue("Comments", info->description, sizeof info->description);
        return 0;
    });
}

TOLVANE_EXPORT int TOLVANE_HOST_CALL BKC_OnBeforeFilter2(const char* message, const char* mailbox, int* action,
                                                           char** param) {
    // Unlike the other callbacks, this one hands a computed result to the host; an exception turns
    // it into 0.
    return Guarded(0, [&] { return JudgeIncomingMessage(message, mailbox, action, param); });
}

}  // extern "C"
