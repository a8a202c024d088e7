/*
 * Puts the white list page's actions on top of the sheet's working copy. The member functions read
 * the list and page settings through m_page.copy, so edits stay in the copy until the sheet's
 * commit. Typed text is trimmed first and then stored through the shared list_page helpers, which
 * also do deletion, sorting, import and export. A row number is a position in the sorted list, so
 * the window needs only a row count and asks for cell texts one by one. Open shows the state the
 * list already has, and Leave records it again for the next time.
 */
#include "settings/WhiteListPage.h"

#include "LoadMessage.h"
#include "Util.h"
#include "resources/ResourceIds.h"
#include "text/Cp932.h"
#include "settings/ListPageEditing.h"

namespace {

// The entries are matched to the fields of PageTexts by position, so their order must follow that
// struct. A name made from the last format also fits the import pattern above it, so exported
// files show up under that pattern.
const list_page::PageTexts kTexts = {
    IDS_WHITE_LIST_ADDRESS_EMPTY,
    IDS_WHITE_LIST_ADD_LISTED,
    IDS_WHITE_LIST_UPDATE_UNLISTED,
    IDS_WHITE_LIST_DELETE_NONE_SELECTED,
    IDS_WHITE_LIST_IMPORT_FILTER,
    IDS_WHITE_LIST_IMPORT_TITLE,
    IDS_WHITE_LIST_IMPORTED,
    IDS_WHITE_LIST_IMPORT_FAILED,
    IDS_WHITE_LIST_EXPORT_FILTER,
    IDS_WHITE_LIST_EXPORT_TITLE,
    IDS_WHITE_LIST_EXPORT_EXTENSION,
    IDS_WHITE_LIST_EXPORTED,
    IDS_WHITE_LIST_EXPORT_FAILED,
    "WhiteList_*.txt",
    "WhiteList_%04d%02d%02d_%02d%02d%02d.txt",
};

constexpr std::string_view kFullWidthSpace = "\x81\x40";

// Turns a column the page does not have into column 0, so that the result can index an array of
// kColumns entries: -1 and 3 both give 0, 2 stays 2.
int ColumnInRange(int column) { return column >= 0 && column < CWhiteListDialogProc::kColumns ? column : 0; }

}  // namespace

// Finds the first and the last non-blank character in one pass and cuts between them, so blanks
// inside the text stay. For " a b " begin becomes 1 at the "a", end becomes 2 and then 4 after the
// "b", and the result is the three bytes "a b".
std::string TrimAddressField(std::string_view field) {
    const std::string text = Util::FlattenToLine(field);
    // Walked by characters, so that the trail byte 0x40 of another double-byte
    // character is never taken for half a full-width space.
    std::size_t begin = 0;
    std::size_t end = 0;
    bool started = false;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = cp932::CharLength(text, pos);
        const std::string_view ch = std::string_view(text).substr(pos, length);
        const bool blank = ch == " " || ch == "\t" || ch == kFullWidthSpace;
        if (!blank) {
            if (!started) begin = pos;
            started = true;
            end = pos + length;
        }
        pos += length;
    }
    // A text that is empty or only blanks never sets `started` and gives an empty string.
    return started ? text.substr(begin, end - begin) : std::string();
}

std::string TrimNoteField(std::string_view text) { return Util::Trim(Util::FlattenToLine(text)); }

std::string CWhiteListDialogProc::Heading(int column) {
    // In column order, the same order that CellText, ColumnWidth and the widths given to Leave
    // use; a new column has to be added in all of them.
    static const unsigned kHeadings[kColumns] = {IDS_WHITE_LIST_COLUMN_TYPE, IDS_WHITE_LIST_COLUMN_ADDRESS,
                                                 IDS_WHITE_LIST_COLUMN_NOTE};
    return LoadMessage(kHeadings[ColumnInRange(column)]);
}

int CWhiteListDialogProc::ColumnWidth(int column) const {
    const KestroWhiteListProfileEnv& settings = m_page.copy->whiteListProfileEnv;
    switch (column) {
        case 1: return settings.GetEmailAddrItemWidth();
        case 2: return settings.GetNoteItemWidth();
        default: return settings.GetAddrTypeItemWidth();
    }
}

void CWhiteListDialogProc::Open(ListPageWindow& window) {
    const WhiteList& list = m_page.copy->whiteList;
    // The sort state comes from the list, not from the page settings: TakeWorkingCopy has already
    // put the saved state into the list and sorted it.
    window.ShowSortMark(ColumnInRange(list.GetSortColumn()), list.GetSortAscending());
    window.ShowRows(list.Count());
    for (ListControl control : {ListControl::Add, ListControl::Update, ListControl::Import, ListControl::Export}) {
        window.EnableControl(control, true);
    }
    list_page::UpdateDeleteButton(window);
}

ListCellText CWhiteListDialogProc::CellText(int row, int column) const {
    // Asked for every cell drawn: the two type texts are loaded once.
    static const std::string kAddress = LoadMessage(IDS_WHITE_LIST_TYPE_ADDRESS);
    static const std::string kDomain = LoadMessage(IDS_WHITE_LIST_TYPE_DOMAIN);
    const WhiteListEntry entry = m_page.copy->whiteList.EntryAt(row);
    switch (column) {
        case 0: {
            const bool domain = entry.addrType == AddrTypeDomain;
            return {domain ? kDomain : kAddress, domain ? 1 : 0};
        }
        case 1: return {entry.emailAddr};
        case 2: return {entry.note};
        default: return {};
    }
}

// Trims both fields once, so that the key handed to StoreEntry is the very one that AddOrUpdate
// stores. The callback captures locals by reference and is valid only until this call returns.
void CWhiteListDialogProc::Store(ListPageWindow& window, const std::string& address, const std::string& note,
                                 bool update) {
    WhiteList& list = m_page.copy->whiteList;
    const std::string key = TrimAddressField(address);
    const std::string trimmedNote = TrimNoteField(note);
    list_page::StoreEntry(m_page, list, window, kTexts, key, update,
                          [&] { list.AddOrUpdate(key, trimmedNote); });
}

void CWhiteListDialogProc::Add(ListPageWindow& window, const std::string& address, const std::string& note) {
    Store(window, address, note, false);
}

void CWhiteListDialogProc::Update(ListPageWindow& window, const std::string& address, const std::string& note) {
    Store(window, address, note, true);
}

void CWhiteListDialogProc::Delete(ListPageWindow& window, bool fromKey) {
    list_page::DeleteSelected(m_page, m_page.copy->whiteList, window, kTexts, fromKey);
}

void CWhiteListDialogProc::ColumnClick(ListPageWindow& window, int column) {
    list_page::SortByColumn(m_page.copy->whiteList, window, ColumnInRange(column));
}

void CWhiteListDialogProc::SelectionChanged(ListPageWindow& window) {
    window.EnableControl(ListControl::Add, true);
    window.EnableControl(ListControl::Update, true);
    list_page::UpdateDeleteButton(window);
}

std::optional<WhiteListEntry> CWhiteListDialogProc::DoubleClick(const ListPageWindow& window) const {
    const int row = window.SelectedRow();
    // Covers both no selection, a negative row, and a row past the end of the list.
    if (row < 0 || row >= m_page.copy->whiteList.Count()) return std::nullopt;
    return m_page.copy->whiteList.EntryAt(row);
}

void CWhiteListDialogProc::Import(ListPageWindow& window) {
    list_page::Import(m_page, m_page.copy->whiteList, window, kTexts);
}

void CWhiteListDialogProc::Export(ListPageWindow& window, const platform::LocalTime& now) {
    list_page::Export(m_page, m_page.copy->whiteList, window, kTexts, now);
}

// While the page is open the sort state lives in the list. It is copied into the page settings
// here because the commit writes those back even after Cancel, and the next TakeWorkingCopy sorts
// by them.
void CWhiteListDialogProc::Leave(const int (&widths)[kColumns]) {
    SettingsWorkingCopy& copy = *m_page.copy;
    copy.whiteListProfileEnv.SetSortItem(copy.whiteList.GetSortColumn());
    copy.whiteListProfileEnv.SetSortIsAscending(copy.whiteList.GetSortAscending());
    copy.whiteListProfileEnv.SetAddrTypeItemWidth(widths[0]);
    copy.whiteListProfileEnv.SetEmailAddrItemWidth(widths[1]);
    copy.whiteListProfileEnv.SetNoteItemWidth(widths[2]);
}
