#pragma once

#include "settings/ListPageEditing.h"
#include "settings/SettingsSheet.h"
#include "settings/WhiteListPage.h"

#include <optional>
#include <string>

// The NG and OK word pages: one implementation, CChkWordListDialogProc, over
// the values that tell the two pages apart.

/// Everything that differs between the two word pages but their working
/// objects: the texts and file names of the editing they share with the
/// white list page, and their own text ids.
struct WordListPageValues {
    list_page::PageTexts editing;
    unsigned columnHeadings[4];
    unsigned testMatched, testNotMatched, testBadPattern;
    unsigned flagMark;
};

/// The values of the word fields as typed.
struct WordFields {
    bool targetBoth = true, targetSubject = false, targetSender = false;
    std::string word;
    bool isRegex = false;
    bool isCaseSensitive = false;
};

/// The target the radio buttons select: both 0, else subject 1, else sender
/// 2; none selected 0.
int TargetOf(const WordFields& fields);

/// The word as stored: made one line (Util::FlattenToLine), then blanks
/// trimmed from both ends.
std::string TrimWordField(std::string_view text);

/// The word pages' logic over the sheet's working copy, not a window
/// procedure: the page's window object (settings/win32) owns one, made with
/// the page, and moves the controls' values in and out.
class CChkWordListDialogProc {
public:
    static constexpr int kColumns = 4;

    explicit CChkWordListDialogProc(SettingsPageState& page) : m_page(page) {}
    virtual ~CChkWordListDialogProc() = default;

    virtual const WordListPageValues& Values() const = 0;
    /// The page's working objects in the sheet's copy.
    virtual ChkWordProfile& Switch() const = 0;
    virtual ChkWordProfileEnv& DisplaySettings() const = 0;
    virtual WordList& List() const = 0;

    std::string Heading(int column) const;
    int ColumnWidth(int column) const;
    bool ListUsed() const { return Switch().IsUsed(); }

    /// The page opens: the sort mark, the rows, the buttons.
    void Open(ListPageWindow& window);
    ListCellText CellText(int row, int column) const;

    /// The on/off box was ticked or cleared.
    void UseListChanged(bool used) { Switch().SetUsed(used); }
    /// The test button: the word tried on the test text, the outcome shown.
    void Test(ListPageWindow& window, const WordFields& fields, const std::string& testText);
    void Add(ListPageWindow& window, const WordFields& fields);
    void Update(ListPageWindow& window, const WordFields& fields);
    void Delete(ListPageWindow& window, bool fromKey);
    void ColumnClick(ListPageWindow& window, int column);
    void SelectionChanged(ListPageWindow& window);
    /// A double click: the selected entry, which goes into the target
    /// buttons, the word field and the two boxes; nothing with no row selected.
    std::optional<WordEntry> DoubleClick(const ListPageWindow& window) const;
    /// The radio button that shows `target`.
    static ListControl TargetButton(int target);
    void Import(ListPageWindow& window);
    void Export(ListPageWindow& window, const platform::LocalTime& now);
    /// The sheet closes, whatever the outcome: the sort state and the column
    /// widths go into the working page settings.
    void Leave(const int (&widths)[kColumns]);

protected:
    SettingsPageState& m_page;

private:
    void Store(ListPageWindow& window, const WordFields& fields, bool update);
};

class CNgWordListDialogProc : public CChkWordListDialogProc {
public:
    using CChkWordListDialogProc::CChkWordListDialogProc;
    const WordListPageValues& Values() const override;
    ChkWordProfile& Switch() const override { return m_page.copy->ngWordProfile; }
    ChkWordProfileEnv& DisplaySettings() const override { return m_page.copy->ngWordProfileEnv; }
    WordList& List() const override { return m_page.copy->ngWordList; }
};

class COkWordListDialogProc : public CChkWordListDialogProc {
public:
    using CChkWordListDialogProc::CChkWordListDialogProc;
    const WordListPageValues& Values() const override;
    ChkWordProfile& Switch() const override { return m_page.copy->okWordProfile; }
    ChkWordProfileEnv& DisplaySettings() const override { return m_page.copy->okWordProfileEnv; }
    WordList& List() const override { return m_page.copy->okWordList; }
};
