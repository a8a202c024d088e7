#pragma once

#include "config/LockedProfile.h"

#include <string>

// Display settings of the list pages, kept in g_envIniFile: the sort column
// (by name) and direction, and the column widths. The direction reads as true
// unless the stored text is "False" in any letter case; a missing or 0 width
// keeps the current one.

/// The values of KestroWhiteListProfileEnv, with their defaults.
struct WhiteListPageSettings {
    /// "AddrType", "EmailAddr" or "Note".
    std::string sortItemName = "AddrType";
    bool sortIsAscending = true;
    // Wide enough at first for the type's icon and name and the heading with
    // its sort mark, the three together within the list.
    int addrTypeItemWidth = 84;
    int emailAddrItemWidth = 220;
    int noteItemWidth = 150;
};

/// Section "WhiteListUISettings": the white list page.
class KestroWhiteListProfileEnv : public LockedProfile<WhiteListPageSettings> {
public:
    void Exchange(ProfileContext& context, bool saving) override;

    /// The sort column: "AddrType" 0, "EmailAddr" 1, "Note" 2 (any letter
    /// case); any other name 0.
    int GetSortItem() const;
    /// Stores the name of column 1 or 2, and "AddrType" for any other value.
    void SetSortItem(int column);

    std::string GetSortItemName() const { return GetField(&WhiteListPageSettings::sortItemName); }
    void SetSortItemName(const std::string& value) { SetField(&WhiteListPageSettings::sortItemName, value); }
    bool GetSortIsAscending() const { return GetField(&WhiteListPageSettings::sortIsAscending); }
    void SetSortIsAscending(bool value) { SetField(&WhiteListPageSettings::sortIsAscending, value); }
    int GetAddrTypeItemWidth() const { return GetField(&WhiteListPageSettings::addrTypeItemWidth); }
    void SetAddrTypeItemWidth(int value) { SetField(&WhiteListPageSettings::addrTypeItemWidth, value); }
    int GetEmailAddrItemWidth() const { return GetField(&WhiteListPageSettings::emailAddrItemWidth); }
    void SetEmailAddrItemWidth(int value) { SetField(&WhiteListPageSettings::emailAddrItemWidth, value); }
    int GetNoteItemWidth() const { return GetField(&WhiteListPageSettings::noteItemWidth); }
    void SetNoteItemWidth(int value) { SetField(&WhiteListPageSettings::noteItemWidth, value); }
};

/// The values of a ChkWordProfileEnv, with their defaults (the same for both pages).
struct WordListPageSettings {
    /// One of the page's four sort names; the default names none of them and
    /// sorts by column 0.
    std::string sortItemName = "WordType";
    bool sortIsAscending = true;
    // Wide enough at first for the heading with its sort mark.
    int wordTypeItemWidth = 90;
    /// Stored under the page's own key, WordItemWidthKey().
    int wordItemWidth = 240;
    int regexItemWidth = 60;
    int caseItemWidth = 60;
};

/// The word list pages; the derived classes name the section, the word
/// column's width key and the four sort names.
class ChkWordProfileEnv : public LockedProfile<WordListPageSettings> {
public:
    void Exchange(ProfileContext& context, bool saving) override;

    virtual const char* SectionName() const = 0;
    virtual const char* WordItemWidthKey() const = 0;
    /// Sort names of column 0 (target), 1 (word), 2 (regular expression), 3 (case).
    virtual const char* SortNameType() const = 0;
    virtual const char* SortNameWord() const = 0;
    virtual const char* SortNameRegex() const = 0;
    virtual const char* SortNameCase() const = 0;

    /// The sort column 0 to 3 by the stored name (any letter case); any other
    /// name, the default "WordType" too, gives 0.
    int GetSortItem() const;
    /// Stores the sort name of column 1, 2 or 3, and that of 0 for any other value.
    void SetSortItem(int column);

    std::string GetSortItemName() const { return GetField(&WordListPageSettings::sortItemName); }
    void SetSortItemName(const std::string& value) { SetField(&WordListPageSettings::sortItemName, value); }
    bool GetSortIsAscending() const { return GetField(&WordListPageSettings::sortIsAscending); }
    void SetSortIsAscending(bool value) { SetField(&WordListPageSettings::sortIsAscending, value); }
    int GetWordTypeItemWidth() const { return GetField(&WordListPageSettings::wordTypeItemWidth); }
    void SetWordTypeItemWidth(int value) { SetField(&WordListPageSettings::wordTypeItemWidth, value); }
    int GetWordItemWidth() const { return GetField(&WordListPageSettings::wordItemWidth); }
    void SetWordItemWidth(int value) { SetField(&WordListPageSettings::wordItemWidth, value); }
    int GetRegexItemWidth() const { return GetField(&WordListPageSettings::regexItemWidth); }
    void SetRegexItemWidth(int value) { SetField(&WordListPageSettings::regexItemWidth, value); }
    int GetCaseItemWidth() const { return GetField(&WordListPageSettings::caseItemWidth); }
    void SetCaseItemWidth(int value) { SetField(&WordListPageSettings::caseItemWidth, value); }
};

/// Section "NgWordListUISettings": the NG word page.
class NgWordProfileEnv : public ChkWordProfileEnv {
public:
    const char* SectionName() const override { return "NgWordListUISettings"; }
    const char* WordItemWidthKey() const override { return "NgWordItemWidth"; }
    const char* SortNameType() const override { return "SortNgwType"; }
    const char* SortNameWord() const override { return "SortNgwWord"; }
    const char* SortNameRegex() const override { return "SortNgwRegex"; }
    const char* SortNameCase() const override { return "SortNgwCase"; }
};

/// Section "OkWordListUISettings": the OK word page.
class OkWordProfileEnv : public ChkWordProfileEnv {
public:
    const char* SectionName() const override { return "OkWordListUISettings"; }
    const char* WordItemWidthKey() const override { return "OkWordItemWidth"; }
    const char* SortNameType() const override { return "SortOkwType"; }
    const char* SortNameWord() const override { return "SortOkwWord"; }
    const char* SortNameRegex() const override { return "SortOkwRegex"; }
    const char* SortNameCase() const override { return "SortOkwCase"; }
};

// The process-wide page settings, in the order of the page list.
extern KestroWhiteListProfileEnv g_kestroWhiteListProfileEnv;
extern NgWordProfileEnv g_ngWordProfileEnv;
extern OkWordProfileEnv g_okWordProfileEnv;
