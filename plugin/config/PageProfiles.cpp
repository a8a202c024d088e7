#include "config/PageProfiles.h"

#include "text/Cp932.h"
#include "Util.h"

namespace {

// The direction is ascending unless the file says "False".
void ExchangeAscending(const std::string& text, bool saving, bool& value) {
    if (!saving) value = !cp932::EqualsNoCase(text, "False");
}

}  // namespace

// KestroWhiteListProfileEnv

KestroWhiteListProfileEnv::KestroWhiteListProfileEnv(const KestroWhiteListProfileEnv& other)
    : KestroProfileBase(other), m_values(other.Snapshot()) {}

KestroWhiteListProfileEnv& KestroWhiteListProfileEnv::operator=(const KestroWhiteListProfileEnv& other) {
    Values values = other.Snapshot();
    ScopedLock lock(m_lock);
    m_values = std::move(values);
    return *this;
}

KestroWhiteListProfileEnv::Values KestroWhiteListProfileEnv::Snapshot() const {
    ScopedLock lock(m_lock);
    return m_values;
}

void KestroWhiteListProfileEnv::SetDefaults() {
    ScopedLock lock(m_lock);
    m_values = Values();
}

void KestroWhiteListProfileEnv::Exchange(ProfileContext& context, bool saving) {
    static const char kSection[] = "WhiteListUISettings";
    ScopedLock lock(m_lock);
    Values& v = m_values;
    ExchangeText(kSection, "SortItemName", context, saving, v.sortItemName);
    const std::string ascending =
        ExchangeKeyword(kSection, "SortIsAscending", context, saving, Util::BoolToText(v.sortIsAscending));
    ExchangeAscending(ascending, saving, v.sortIsAscending);
    ExchangeInt(kSection, "AddrTypeItemWidth", context, saving, v.addrTypeItemWidth);
    ExchangeInt(kSection, "EmailAddrItemWidth", context, saving, v.emailAddrItemWidth);
    ExchangeInt(kSection, "NoteItemWidth", context, saving, v.noteItemWidth);
}

int KestroWhiteListProfileEnv::GetSortItem() const {
    ScopedLock lock(m_lock);
    if (cp932::EqualsNoCase(m_values.sortItemName, "EmailAddr")) return 1;
    if (cp932::EqualsNoCase(m_values.sortItemName, "Note")) return 2;
    return 0;
}

void KestroWhiteListProfileEnv::SetSortItem(int column) {
    ScopedLock lock(m_lock);
    m_values.sortItemName = column == 1 ? "EmailAddr" : column == 2 ? "Note" : "AddrType";
}

#define TOLVANE_ACCESSORS(Class, Type, ParamType, Name, field) \
    Type Class::Get##Name() const {                            \
        ScopedLock lock(m_lock);                               \
        return m_values.field;                                 \
    }                                                          \
    void Class::Set##Name(ParamType value) {                   \
        ScopedLock lock(m_lock);                               \
        m_values.field = value;                                \
    }

TOLVANE_ACCESSORS(KestroWhiteListProfileEnv, std::string, const std::string&, SortItemName, sortItemName)
TOLVANE_ACCESSORS(KestroWhiteListProfileEnv, bool, bool, SortIsAscending, sortIsAscending)
TOLVANE_ACCESSORS(KestroWhiteListProfileEnv, int, int, AddrTypeItemWidth, addrTypeItemWidth)
TOLVANE_ACCESSORS(KestroWhiteListProfileEnv, int, int, EmailAddrItemWidth, emailAddrItemWidth)
TOLVANE_ACCESSORS(KestroWhiteListProfileEnv, int, int, NoteItemWidth, noteItemWidth)

// ChkWordProfileEnv

ChkWordProfileEnv::ChkWordProfileEnv(const ChkWordProfileEnv& other)
    : KestroProfileBase(other), m_values(other.Snapshot()) {}

ChkWordProfileEnv& ChkWordProfileEnv::operator=(const ChkWordProfileEnv& other) {
    Values values = other.Snapshot();
    ScopedLock lock(m_lock);
    m_values = std::move(values);
    return *this;
}

ChkWordProfileEnv::Values ChkWordProfileEnv::Snapshot() const {
    ScopedLock lock(m_lock);
    return m_values;
}

void ChkWordProfileEnv::SetDefaults() {
    ScopedLock lock(m_lock);
    m_values = Values();
}

void ChkWordProfileEnv::Exchange(ProfileContext& context, bool saving) {
    const char* section = SectionName();
    ScopedLock lock(m_lock);
    Values& v = m_values;
    ExchangeText(section, "SortItemName", context, saving, v.sortItemName);
    const std::string ascending =
        ExchangeKeyword(section, "SortIsAscending", context, saving, Util::BoolToText(v.sortIsAscending));
    ExchangeAscending(ascending, saving, v.sortIsAscending);
    ExchangeInt(section, "WordTypeItemWidth", context, saving, v.wordTypeItemWidth);
    ExchangeInt(section, WordItemWidthKey(), context, saving, v.wordItemWidth);
    ExchangeInt(section, "RegexItemWidth", context, saving, v.regexItemWidth);
    ExchangeInt(section, "CaseItemWidth", context, saving, v.caseItemWidth);
}

int ChkWordProfileEnv::GetSortItem() const {
    ScopedLock lock(m_lock);
    if (cp932::EqualsNoCase(m_values.sortItemName, SortNameType())) return 0;
    if (cp932::EqualsNoCase(m_values.sortItemName, SortNameWord())) return 1;
    if (cp932::EqualsNoCase(m_values.sortItemName, SortNameRegex())) return 2;
    if (cp932::EqualsNoCase(m_values.sortItemName, SortNameCase())) return 3;
    return 0;
}

void ChkWordProfileEnv::SetSortItem(int column) {
    const char* name = column == 1 ? SortNameWord() : column == 2 ? SortNameRegex() : column == 3 ? SortNameCase()
                                                                                                   : SortNameType();
    ScopedLock lock(m_lock);
    m_values.sortItemName = name;
}

TOLVANE_ACCESSORS(ChkWordProfileEnv, std::string, const std::string&, SortItemName, sortItemName)
TOLVANE_ACCESSORS(ChkWordProfileEnv, bool, bool, SortIsAscending, sortIsAscending)
TOLVANE_ACCESSORS(ChkWordProfileEnv, int, int, WordTypeItemWidth, wordTypeItemWidth)
TOLVANE_ACCESSORS(ChkWordProfileEnv, int, int, WordItemWidth, wordItemWidth)
TOLVANE_ACCESSORS(ChkWordProfileEnv, int, int, RegexItemWidth, regexItemWidth)
TOLVANE_ACCESSORS(ChkWordProfileEnv, int, int, CaseItemWidth, caseItemWidth)
#undef TOLVANE_ACCESSORS
