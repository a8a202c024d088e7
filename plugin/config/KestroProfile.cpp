#include "config/KestroProfile.h"

#include "text/Cp932.h"
#include "Util.h"

namespace {

const char kSection[] = "Tolvane";

const char* ProcessSpamMailName(int value) {
    switch (value) {
        case NoMove: return "NoMove";
        case GoFolder: return "GoFolder";
        case AddHeader: return "AddHeader";
        default: return "GoTrash";
    }
}

int ProcessSpamMailFromName(const std::string& name) {
    if (cp932::EqualsNoCase(name, "NoMove")) return NoMove;
    if (cp932::EqualsNoCase(name, "GoFolder")) return GoFolder;
    if (cp932::EqualsNoCase(name, "AddHeader")) return AddHeader;
    return GoTrash;
}

}  // namespace

KestroProfile::KestroProfile(const KestroProfile& other) : KestroProfileBase(other), m_values(other.Snapshot()) {}

KestroProfile& KestroProfile::operator=(const KestroProfile& other) {
    Values values = other.Snapshot();
    ScopedLock lock(m_lock);
    m_values = std::move(values);
    return *this;
}

KestroProfile::Values KestroProfile::Snapshot() const {
    ScopedLock lock(m_lock);
    return m_values;
}

void KestroProfile::SetDefaults() {
    ScopedLock lock(m_lock);
    m_values = Values();
}

void KestroProfile::Exchange(ProfileContext& context, bool saving) {
    ScopedLock lock(m_lock);
    Values& v = m_values;
    // A truth value here is true only for "True"; anything else reads as false.
    auto exchangeBool = [&](const char* key, bool& value) {
        const std::string text = ExchangeKeyword(kSection, key, context, saving, Util::BoolToText(value));
        if (!saving) value = cp932::EqualsNoCase(text, "True");
    };
    const std::string processName =
        ExchangeKeyword(kSection, "ProcessSpamMail", context, saving, ProcessSpamMailName(v.processSpamMail));
    if (!saving) v.processSpamMail = ProcessSpamMailFromName(processName);
    ExchangeText(kSection, "SpamFolder", context, saving, v.spamFolder);
    ExchangeText(kSection, "SpamHeaderFieldName", context, saving, v.spamHeaderFieldName);
    ExchangeText(kSection, "SpamHeaderFieldBody", context, saving, v.spamHeaderFieldBody);
    exchangeBool("GoFolderSameRelativeFolderPath", v.goFolderSameRelativeFolderPath);
    exchangeBool("SetReadToSpamMail", v.setReadToSpamMail);
    exchangeBool("DontCheckDbOnStart", v.dontCheckDbOnStart);
    exchangeBool("DisableBeforeMsgbox", v.disableBeforeMsgbox);
    exchangeBool("DisableResultMsgbox", v.disableResultMsgbox);
    exchangeBool("AddToAddrToWhiteListOnSend", v.addToAddrToWhiteListOnSend);
    exchangeBool("DontRemoveSpamHeader", v.dontRemoveSpamHeader);
    exchangeBool("RemoveSpamFromWhiteList", v.removeSpamFromWhiteList);
    // The log level is set by hand in the file; the settings sheet never writes it.
    if (!saving) ExchangeText(kSection, "LogLevel", context, saving, v.logLevel);
}

#define TOLVANE_ACCESSORS(Type, Name, field)          \
    Type KestroProfile::Get##Name() const {           \
        ScopedLock lock(m_lock);                      \
        return m_values.field;                        \
    }                                                 \
    void KestroProfile::Set##Name(Type value) {       \
        ScopedLock lock(m_lock);                      \
        m_values.field = value;                       \
    }

TOLVANE_ACCESSORS(int, ProcessSpamMail, processSpamMail)
TOLVANE_ACCESSORS(bool, GoFolderSameRelativeFolderPath, goFolderSameRelativeFolderPath)
TOLVANE_ACCESSORS(bool, SetReadToSpamMail, setReadToSpamMail)
TOLVANE_ACCESSORS(bool, DontCheckDbOnStart, dontCheckDbOnStart)
TOLVANE_ACCESSORS(bool, DisableBeforeMsgbox, disableBeforeMsgbox)
TOLVANE_ACCESSORS(bool, DisableResultMsgbox, disableResultMsgbox)
TOLVANE_ACCESSORS(bool, AddToAddrToWhiteListOnSend, addToAddrToWhiteListOnSend)
TOLVANE_ACCESSORS(bool, DontRemoveSpamHeader, dontRemoveSpamHeader)
TOLVANE_ACCESSORS(bool, RemoveSpamFromWhiteList, removeSpamFromWhiteList)
#undef TOLVANE_ACCESSORS

std::string KestroProfile::GetSpamFolder() const {
    ScopedLock lock(m_lock);
    return m_values.spamFolder;
}

void KestroProfile::SetSpamFolder(const std::string& value) {
    ScopedLock lock(m_lock);
    m_values.spamFolder = value;
}

std::string KestroProfile::GetSpamHeaderFieldName() const {
    ScopedLock lock(m_lock);
    return Util::CutToBytes(m_values.spamHeaderFieldName, kSpamHeaderFieldBytes);
}

void KestroProfile::SetSpamHeaderFieldName(const std::string& value) {
    ScopedLock lock(m_lock);
    m_values.spamHeaderFieldName = Util::CutToBytes(value, kSpamHeaderFieldBytes);
}

std::string KestroProfile::GetSpamHeaderFieldBody() const {
    ScopedLock lock(m_lock);
    return Util::CutToBytes(m_values.spamHeaderFieldBody, kSpamHeaderFieldBytes);
}

void KestroProfile::SetSpamHeaderFieldBody(const std::string& value) {
    ScopedLock lock(m_lock);
    m_values.spamHeaderFieldBody = Util::CutToBytes(value, kSpamHeaderFieldBytes);
}

std::string KestroProfile::GetLogLevel() const {
    ScopedLock lock(m_lock);
    return m_values.logLevel;
}

void KestroProfile::SetLogLevel(const std::string& value) {
    ScopedLock lock(m_lock);
    m_values.logLevel = value;
}
