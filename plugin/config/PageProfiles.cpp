/*
 * Moves the list pages' sort settings and column widths between the settings objects and the INI
 * file, and turns stored sort names into column numbers and back. Both Exchange methods do the
 * whole transfer inside WithLockedValues, so other threads see it as one step. The sort name is
 * stored as read and is interpreted only when GetSortItem is called.
 */
#include "config/PageProfiles.h"

#include "text/Cp932.h"
#include "Util.h"

namespace {

// The direction is ascending unless the file says "False".
void ExchangeAscending(const std::string& text, bool saving, bool& value) {
    // When saving, the text arrives empty, which would count as ascending and overwrite a
    // descending setting; hence the test.
    if (!saving) value = !cp932::EqualsNoCase(text, "False");
}

}  // namespace

// KestroWhiteListProfileEnv

void KestroWhiteListProfileEnv::Exchange(ProfileContext& context, bool saving) {
    static const char kSection[] = "WhiteListUISettings";
    WithLockedValues([&](WhiteListPageSettings& v) {
        ExchangeText(kSection, "SortItemName", context, saving, v.sortItemName);
        const std::string ascending =
            ExchangeKeyword(kSection, "SortIsAscending", context, saving, Util::BoolToText(v.sortIsAscending));
        ExchangeAscending(ascending, saving, v.sortIsAscending);
        ExchangeInt(kSection, "AddrTypeItemWidth", context, saving, v.addrTypeItemWidth);
        ExchangeInt(kSection, "EmailAddrItemWidth", context, saving, v.emailAddrItemWidth);
        ExchangeInt(kSection, "NoteItemWidth", context, saving, v.noteItemWidth);
    });
}

int KestroWhiteListProfileEnv::GetSortItem() const {
    // One copy is compared throughout, so a change by another thread cannot mix two names.
    const std::string name = GetSortItemName();
    if (cp932::EqualsNoCase(name, "EmailAddr")) return 1;
    if (cp932::EqualsNoCase(name, "Note")) return 2;
    return 0;
}

void KestroWhiteListProfileEnv::SetSortItem(int column) {
    SetSortItemName(column == 1 ? "EmailAddr" : column == 2 ? "Note" : "AddrType");
}

// ChkWordProfileEnv

void ChkWordProfileEnv::Exchange(ProfileContext& context, bool saving) {
    const char* section = SectionName();
    WithLockedValues([&](WordListPageSettings& v) {
        ExchangeText(section, "SortItemName", context, saving, v.sortItemName);
        const std::string ascending =
            ExchangeKeyword(section, "SortIsAscending", context, saving, Util::BoolToText(v.sortIsAscending));
        ExchangeAscending(ascending, saving, v.sortIsAscending);
        ExchangeInt(section, "WordTypeItemWidth", context, saving, v.wordTypeItemWidth);
        // The key differs by page, NgWordItemWidth or OkWordItemWidth.
        ExchangeInt(section, WordItemWidthKey(), context, saving, v.wordItemWidth);
        ExchangeInt(section, "RegexItemWidth", context, saving, v.regexItemWidth);
        ExchangeInt(section, "CaseItemWidth", context, saving, v.caseItemWidth);
    });
}

int ChkWordProfileEnv::GetSortItem() const {
    const std::string name = GetSortItemName();
    // Only this page's own names count: on the NG page "sortngwregex" gives 2, but "SortOkwRegex"
    // gives 0.
    if (cp932::EqualsNoCase(name, SortNameType())) return 0;
    if (cp932::EqualsNoCase(name, SortNameWord())) return 1;
    if (cp932::EqualsNoCase(name, SortNameRegex())) return 2;
    if (cp932::EqualsNoCase(name, SortNameCase())) return 3;
    return 0;
}

void ChkWordProfileEnv::SetSortItem(int column) {
    // On the OK page, 3 stores "SortOkwCase", while 4 or -1 stores "SortOkwType".
    SetSortItemName(column == 1   ? SortNameWord()
                    : column == 2 ? SortNameRegex()
                    : column == 3 ? SortNameCase()
                                  : SortNameType());
}
