/*
 * Implements the NG and OK word pages once, with the differences supplied by the virtual accessors
 * Values(), DisplaySettings() and List(). Edits go straight into the sheet's working list, mostly
 * through the list_page helpers, and reach the live lists only with the commit. The list view
 * holds no texts of its own: it asks CellText for them row by row, so rows shown and list entries
 * have to keep the same order. Open shows the list's sort state and Leave puts it into the page
 * settings, from which the next sheet sorts its copy.
 */
#include "settings/WordListPage.h"

#include "LoadMessage.h"
#include "Util.h"
#include "resources/ResourceIds.h"
#include "settings/ListPageEditing.h"

#include <map>

namespace {

// Filled by position: the ids must follow the member order of WordListPageValues and its
// PageTexts. Two swapped ids would still compile, as they are plain numbers, and show the wrong
// text.
const WordListPageValues kNgValues = {
    {IDS_NG_WORD_EMPTY, IDS_NG_ADD_LISTED, IDS_NG_UPDATE_UNLISTED, IDS_NG_DELETE_NONE_SELECTED,
     IDS_NG_IMPORT_FILTER, IDS_NG_IMPORT_TITLE, IDS_NG_IMPORTED, IDS_NG_IMPORT_FAILED,
     IDS_NG_EXPORT_FILTER, IDS_NG_EXPORT_TITLE, IDS_NG_EXPORT_EXTENSION, IDS_NG_EXPORTED, IDS_NG_EXPORT_FAILED,
     "NgWordList_*.txt", "NgWordList_%04d%02d%02d_%02d%02d%02d.txt"},
    {IDS_NG_COLUMN_TARGET, IDS_NG_COLUMN_WORD, IDS_NG_COLUMN_REGEX, IDS_NG_COLUMN_MATCH_CASE},
    IDS_NG_TEST_MATCHED, IDS_NG_TEST_NOT_MATCHED, IDS_NG_TEST_BAD_PATTERN,
    IDS_NG_FLAG_MARK,
};

// Keeps the same order as kNgValues, entry for entry.
const WordListPageValues kOkValues = {
    {IDS_OK_WORD_EMPTY, IDS_OK_ADD_LISTED, IDS_OK_UPDATE_UNLISTED, IDS_OK_DELETE_NONE_SELECTED,
     IDS_OK_IMPORT_FILTER, IDS_OK_IMPORT_TITLE, IDS_OK_IMPORTED, IDS_OK_IMPORT_FAILED,
     IDS_OK_EXPORT_FILTER, IDS_OK_EXPORT_TITLE, IDS_OK_EXPORT_EXTENSION, IDS_OK_EXPORTED, IDS_OK_EXPORT_FAILED,
     "OkWordList_*.txt", "OkWordList_%04d%02d%02d_%02d%02d%02d.txt"},
    {IDS_OK_COLUMN_TARGET, IDS_OK_COLUMN_WORD, IDS_OK_COLUMN_REGEX, IDS_OK_COLUMN_MATCH_CASE},
    IDS_OK_TEST_MATCHED, IDS_OK_TEST_NOT_MATCHED, IDS_OK_TEST_BAD_PATTERN,
    IDS_OK_FLAG_MARK,
};

// Keeps a column number usable as an index: 3 stays 3, while -1 and 4 become 0, the target column.
int ColumnInRange(int column) { return column >= 0 && column < CChkWordListDialogProc::kColumns ? column : 0; }

/// A text of the string table loaded once: the list view asks for every cell it draws.
const std::string& KeptText(unsigned id) {
    // Entries are never removed, and a std::map does not move its elements on insertion, so the
    // returned references stay valid.
    static std::map<unsigned, std::string> kept;
    auto found = kept.find(id);
    if (found == kept.end()) found = kept.emplace(id, LoadMessage(id)).first;
    return found->second;
}

}  // namespace

const WordListPageValues& CNgWordListDialogProc::Values() const { return kNgValues; }
const WordListPageValues& COkWordListDialogProc::Values() const { return kOkValues; }

// The order of the tests settles conflicts: "both" wins over the others and subject wins over
// sender. With no button set the result is the same as for "both".
int TargetOf(const WordFields& fields) {
    if (fields.targetBoth) return WordTargetAll;
    if (fields.targetSubject) return WordTargetSubject;
    if (fields.targetSender) return WordTargetFromname;
    return WordTargetAll;
}

// Trimming comes second, so that blanks left at the ends by the flattening go as well.
std::string TrimWordField(std::string_view text) { return Util::Trim(Util::FlattenToLine(text)); }

std::string CChkWordListDialogProc::Heading(int column) const {
    return LoadMessage(Values().columnHeadings[ColumnInRange(column)]);
}

// Column 0 has no case of its own: it shares the default with numbers out of range, and both get
// the width of the target column.
int CChkWordListDialogProc::ColumnWidth(int column) const {
    const ChkWordProfileEnv& settings = DisplaySettings();
    switch (column) {
        case 1: return settings.GetWordItemWidth();
        case 2: return settings.GetRegexItemWidth();
        case 3: return settings.GetCaseItemWidth();
        default: return settings.GetWordTypeItemWidth();
    }
}

void CChkWordListDialogProc::Open(ListPageWindow& window) {
    const WordList& list = List();
    window.ShowSortMark(ColumnInRange(list.GetSortColumn()), list.GetSortAscending());
    window.ShowRows(list.Count());
    window.EnableControl(ListControl::Add, true);
    window.EnableControl(ListControl::Update, true);
    list_page::UpdateDeleteButton(window);
}

ListCellText CChkWordListDialogProc::CellText(int row, int column) const {
    // Row numbers are positions in the current sort order, so after a sort the same row can give
    // another entry.
    const WordEntry entry = List().EntryAt(row);
    switch (column) {
        case 0: {
            // A target that is neither subject nor sender is shown as both, the same fallback as
            // in TargetOf and TargetButton.
            const unsigned id = entry.target == WordTargetSubject    ? IDS_TARGET_SUBJECT
                                : entry.target == WordTargetFromname ? IDS_TARGET_SENDER
                                                                     : IDS_TARGET_BOTH;
            return {KeptText(id)};
        }
        case 1: return {entry.text};
        case 2: return {entry.isRegex ? KeptText(Values().flagMark) : std::string()};
        case 3: return {entry.isCaseSensitive ? KeptText(Values().flagMark) : std::string()};
        default: return {};
    }
}

// Tries the word exactly as Store would keep it, trimmed and on one line, without touching the
// list. An empty word is turned away with the same text as when adding, and the focus goes to the
// word field.
void CChkWordListDialogProc::Test(ListPageWindow& window, const WordFields& fields, const std::string& testText) {
    const WordListPageValues& values = Values();
    const std::string word = TrimWordField(fields.word);
    if (word.empty()) {
        list_page::ShowBox(m_page, window, LoadMessage(values.editing.keyEmpty));
        window.FocusControl(ListControl::KeyField);
        return;
    }
    std::string errorText;
    bool errorFlag = false;
    // The fourth argument asks for case to be ignored, hence the negation of the box's value. A
    // false result has two meanings, which errorFlag tells apart: a pattern that could not be
    // used, or simply no match.
    if (MatchText(word, testText, fields.isRegex, !fields.isCaseSensitive, errorText, errorFlag)) {
        list_page::ShowBox(m_page, window, LoadMessage(values.testMatched));
    } else if (errorFlag) {
        list_page::ShowBox(m_page, window, LoadMessage(values.testBadPattern, errorText.c_str()), ui::Icon::Error);
    } else {
        list_page::ShowBox(m_page, window, LoadMessage(values.testNotMatched), ui::Icon::Question);
    }
    window.FocusControl(ListControl::TestField);
}

// Shared by Add and Update, which differ only in `update`. The word is the entry's key; StoreEntry
// gets the change itself as a callback, because target and flags exist only on the word pages.
void CChkWordListDialogProc::Store(ListPageWindow& window, const WordFields& fields, bool update) {
    WordList& list = List();
    const std::string word = TrimWordField(fields.word);
    const int target = TargetOf(fields);
    list_page::StoreEntry(m_page, list, window, Values().editing, word, update,
                          [&] { list.AddOrUpdate(word, target, fields.isRegex, fields.isCaseSensitive); });
}

void CChkWordListDialogProc::Add(ListPageWindow& window, const WordFields& fields) { Store(window, fields, false); }

void CChkWordListDialogProc::Update(ListPageWindow& window, const WordFields& fields) {
    Store(window, fields, true);
}

void CChkWordListDialogProc::Delete(ListPageWindow& window, bool fromKey) {
    list_page::DeleteSelected(m_page, List(), window, Values().editing, fromKey);
}

void CChkWordListDialogProc::ColumnClick(ListPageWindow& window, int column) {
    // A column out of range sorts by column 0 instead of being passed on.
    list_page::SortByColumn(List(), window, ColumnInRange(column));
}

void CChkWordListDialogProc::SelectionChanged(ListPageWindow& window) {
    window.EnableControl(ListControl::Add, true);
    window.EnableControl(ListControl::Update, true);
    list_page::UpdateDeleteButton(window);
}

std::optional<WordEntry> CChkWordListDialogProc::DoubleClick(const ListPageWindow& window) const {
    const int row = window.SelectedRow();
    // SelectedRow() gives -1 for no selection; the upper bound also keeps out a row the list no
    // longer has.
    if (row < 0 || row >= List().Count()) return std::nullopt;
    return List().EntryAt(row);
}

// The reverse of TargetOf for the three known targets, so a double-clicked entry that is stored
// again unchanged keeps its target.
ListControl CChkWordListDialogProc::TargetButton(int target) {
    if (target == WordTargetSubject) return ListControl::TargetSubject;
    if (target == WordTargetFromname) return ListControl::TargetSender;
    return ListControl::TargetBoth;
}

void CChkWordListDialogProc::Import(ListPageWindow& window) {
    list_page::Import(m_page, List(), window, Values().editing);
}

void CChkWordListDialogProc::Export(ListPageWindow& window, const platform::LocalTime& now) {
    list_page::Export(m_page, List(), window, Values().editing, now);
}

// Writes only to the working page settings. CommitWorkingCopy copies those back even after Cancel,
// so this has to run before the commit. The widths come in column order: target, word, regex,
// match case.
void CChkWordListDialogProc::Leave(const int (&widths)[kColumns]) {
    ChkWordProfileEnv& settings = DisplaySettings();
    settings.SetSortItem(List().GetSortColumn());
    settings.SetSortIsAscending(List().GetSortAscending());
    settings.SetWordTypeItemWidth(widths[0]);
    settings.SetWordItemWidth(widths[1]);
    settings.SetRegexItemWidth(widths[2]);
    settings.SetCaseItemWidth(widths[3]);
}
