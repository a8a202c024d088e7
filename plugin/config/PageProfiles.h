#pragma once

#include "config/ProfileBase.h"

#include <string>

// Display settings of the list pages, kept in g_envIniFile: the sort column
// (by name) and direction, and the column widths. The direction reads as true
// unless the stored text is "False" in any letter case; a missing or 0 width
// keeps the current one.

/// Section "WhiteListUISettings": the white list page.
class KestroWhiteListProfileEnv : public KestroProfileBase {
public:
    KestroWhiteListProfileEnv() = default;
    /// Copies the values (see KestroProfileBase for the lock).
    KestroWhiteListProfileEnv(const KestroWhiteListProfileEnv& other);
    KestroWhiteListProfileEnv& operator=(const KestroWhiteListProfileEnv& other);

    void SetDefaults() override;
    void Exchange(ProfileContext& context, bool saving) override;

    /// The sort column: "AddrType" 0, "EmailAddr" 1, "Note" 2 (any letter
    /// case); any other name 0.
    int GetSortItem() const;
    /// Stores the name of column 1 or 2, and "AddrType" for any other value.
    void SetSortItem(int column);

    std::string GetSortItemName() const;
    void SetSortItemName(const std::string& value);
    bool GetSortIsAscending() const;
    void SetSortIsAscending(bool value);
    int GetAddrTypeItemWidth() const;
    void SetAddrTypeItemWidth(int value);
    int GetEmailAddrItemWidth() const;
    void SetEmailAddrItemWidth(int value);
    int GetNoteItemWidth() const;
    void SetNoteItemWidth(int value);

private:
    struct Values {
        std::string sortItemName = "AddrType";
        bool sortIsAscending = true;
        int addrTypeItemWidth = 24;
        int emailAddrItemWidth = 256;
        int noteItemWidth = 180;
    };
    Values Snapshot() const;

    Values m_values;
};

/// The word list pages; the derived classes name the section, the word
/// column's width key and the four sort names.
class ChkWordProfileEnv : public KestroProfileBase {
public:
    void SetDefaults() override;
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

    std::string GetSortItemName() const;
    void SetSortItemName(const std::string& value);
    bool GetSortIsAscending() const;
    void SetSortIsAscending(bool value);
    int GetWordTypeItemWidth() const;
    void SetWordTypeItemWidth(int value);
    int GetWordItemWidth() const;
    void SetWordItemWidth(int value);
    int GetRegexItemWidth() const;
    void SetRegexItemWidth(int value);
    int GetCaseItemWidth() const;
    void SetCaseItemWidth(int value);

protected:
    ChkWordProfileEnv() = default;
    /// Copies the values (see KestroProfileBase for the lock).
    ChkWordProfileEnv(const ChkWordProfileEnv& other);
    ChkWordProfileEnv& operator=(const ChkWordProfileEnv& other);

private:
    struct Values {
        std::string sortItemName = "WordType";
        bool sortIsAscending = true;
        int wordTypeItemWidth = 50;
        int wordItemWidth = 290;
        int regexItemWidth = 60;
        int caseItemWidth = 60;
    };
    Values Snapshot() const;

    Values m_values;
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
