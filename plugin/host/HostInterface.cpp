/*
 * Fills the table of host functions by looking up names, so the plug-in can call the host through
 * typed pointers. Two lists drive it: a gap in the required one fails the binding, a gap in the
 * optional one leaves a null pointer. The status function lies between them, as the host's version
 * decides whether it may be missing.
 */
#include "host/HostInterface.h"

#include <cstring>

HostInterface g_host;

namespace {

struct Binding {
    const char* name;
    void (*store)(HostInterface& host, void* function);
};

// BKA(Alloc), for example, pairs the name "BKA_Alloc" with a function that casts the address to
// the type of `host.Alloc` and stores it there.
#define BKA(name)                                                 \
    Binding {                                                     \
        "BKA_" #name, [](HostInterface& host, void* function) {   \
            host.name = reinterpret_cast<decltype(host.name)>(function); \
        }                                                         \
    }

const Binding kRequired[] = {
    BKA(GetVersion), BKA(Command), BKA(GetWindowHandles), BKA(RegisterCommand), BKA(RegisterUICallback),
    BKA(GetDataFolder), BKA(GetTempFolder), BKA(GetTempFileName), BKA(GetCurrentMailBox), BKA(SetCurrentMailBox),
    BKA(GetCurrentFolder), BKA(SetCurrentFolder), BKA(GetFolderDisplayName), BKA(SetMessageText),
    BKA(GetCurrentMail), BKA(SetCurrentMail), BKA(GetNextMail), BKA(SetSel), BKA(AppendMessage),
    BKA(MoveSelectedMessages), BKA(GetStatus), BKA(ComposeMail), BKA(GetCharSet), BKA(GetSource), BKA(SetSource),
    BKA(GetHeader), BKA(GetText), BKA(SetText), BKA(GetSpecifiedHeader), BKA(SetSpecifiedHeader),
    BKA(CompGetCharSet), BKA(CompGetSource), BKA(CompSetSource), BKA(CompGetHeader), BKA(CompGetSpecifiedHeader),
    BKA(CompSetSpecifiedHeader), BKA(CompGetText), BKA(CompSetText), BKA(CompAttachFile), BKA(Alloc),
    BKA(ReAlloc), BKA(Free), BKA(ISO_2022_JP), BKA(ISO_2022_KR), BKA(HZ_GB2312), BKA(ISO_8859_2), BKA(EUC_JP),
    BKA(UTF_7), BKA(UTF_8), BKA(B64Convert), BKA(QPConvert), BKA(MIMEHeader), BKA(SerializeRcpts), BKA(Connect),
};

const Binding kOptional[] = {
    BKA(SetStatus), BKA(NextUnread), BKA(ProcessMail), BKA(GetSize), BKA(MoveMessages),
};

#undef BKA

// Hosts before 2.00.06 have no BKA_SetStatus.
bool SetStatusRequired(const char* version) {
    // "2.00.05" may lack the function; a null version, or a text of eight or more characters,
    // makes it required.
    return !(version && std::strlen(version) <= 7 && std::strcmp(version, "2.00.06") < 0);
}

}  // namespace

bool BindHostInterface(HostInterface& host, HostFunctionLookup lookup) {
    // GetVersion is a required function, so once set here it marks a completed binding.
    if (host.GetVersion) return true;
    // Filled aside and copied at the end, so a failure leaves `host` as it was.
    HostInterface bound;
    for (const Binding& binding : kRequired) {
        void* function = lookup(binding.name);
        if (!function) return false;
        binding.store(bound, function);
    }
    for (const Binding& binding : kOptional) binding.store(bound, lookup(binding.name));
    // The version can be asked only now, after the required loop has bound GetVersion.
    if (!bound.SetStatus && SetStatusRequired(bound.GetVersion())) return false;
    host = bound;
    return true;
}
