/*
 * Carries out what the list pages' logic asks of its window, using Win32 list view and header
 * calls. PageWindow turns a ListControl into a dialog id through m_ids, so the logic never handles
 * window handles or ids. The free functions serve the page windows around it: columns and icons at
 * set-up, bounded field texts, and the widths to keep. Row and column numbers count from 0, and -1
 * stands for no row.
 */
#include "settings/win32/ListPageControls.h"

#include "resources/ResourceIds.h"
#include "ui/win32/DialogModule.h"

#include <commctrl.h>
#include <shlwapi.h>

namespace list_page_controls {

namespace {

/// Whether the common controls are version 6 or later, whose headers draw a
/// sort arrow of their own; asked once.
bool HeaderDrawsSortArrows() {
    // A missing module or a missing DllGetVersion counts as old. Version 5.82 gives false and 6.0
    // gives true.
    static const bool modern = [] {
        HMODULE controls = GetModuleHandleA("comctl32.dll");
        auto getVersion = controls ? reinterpret_cast<DLLGETVERSIONPROC>(
                                         reinterpret_cast<void*>(GetProcAddress(controls, "DllGetVersion")))
                                   : nullptr;
        DLLVERSIONINFO version = {};
        // DllGetVersion reads the size to learn which structure it was given, so it must be set
        // before the call.
        version.cbSize = sizeof version;
        return getVersion && SUCCEEDED(getVersion(&version)) && version.dwMajorVersion > 5;
    }();
    return modern;
}

HBITMAP LoadSortMark(int id) {
    return static_cast<HBITMAP>(LoadImageA(ui::ResourceModuleFor(id, RT_BITMAP), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 14,
                                           14, LR_LOADMAP3DCOLORS));
}

/// The marks for the older common controls, loaded once and kept while the
/// process lives: the headers only borrow them.
HBITMAP SortMark(bool ascending) {
    static const HBITMAP up = LoadSortMark(IDB_SORT_ASCENDING);
    static const HBITMAP down = LoadSortMark(IDB_SORT_DESCENDING);
    return ascending ? up : down;
}

}  // namespace

// Searching from -1 includes row 0; the result is the first selected row, or -1 when there is
// none.
int PageWindow::SelectedRow() const { return ListView_GetNextItem(m_list, -1, LVNI_SELECTED); }

void PageWindow::ShowRows(int count) {
    ListView_SetItemCountEx(m_list, count, 0);
    // The count may be unchanged after a sort or an update, so the rows are redrawn in any case.
    InvalidateRect(m_list, nullptr, TRUE);
}

void PageWindow::SelectRow(int row) {
    // Index -1 addresses all rows, so the old selection goes first and a negative `row` just
    // leaves nothing selected.
    ListView_SetItemState(m_list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (row < 0) return;
    ListView_SetItemState(m_list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(m_list, row, FALSE);
}

void PageWindow::ShowSortMark(int column, bool ascending) {
    HWND header = ListView_GetHeader(m_list);
    const bool modern = HeaderDrawsSortArrows();
    const int count = Header_GetItemCount(header);
    for (int i = 0; i < count; ++i) {
        HDITEMA item = {};
        item.mask = HDI_FORMAT;
        Header_GetItem(header, i, &item);
        // Every column loses its mark, which removes it from the one sorted before; the other
        // format bits, such as the alignment, are kept as read.
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN | HDF_BITMAP | HDF_BITMAP_ON_RIGHT);
        if (i == column && modern) {
            item.fmt |= ascending ? HDF_SORTUP : HDF_SORTDOWN;
        } else if (i == column) {
            item.mask |= HDI_BITMAP;
            item.fmt |= HDF_BITMAP | HDF_BITMAP_ON_RIGHT;
            item.hbm = SortMark(ascending);
        }
        Header_SetItem(header, i, &item);
    }
}

void PageWindow::FocusControl(ListControl control) { SetFocus(GetDlgItem(m_page, m_ids(control))); }

void PageWindow::EnableControl(ListControl control, bool enable) {
    EnableWindow(GetDlgItem(m_page, m_ids(control)), enable ? TRUE : FALSE);
}

void SetUpListView(HWND page, int listViewId, const std::vector<std::string>& headings,
                   const std::vector<int>& widths) {
    HWND list = GetDlgItem(page, listViewId);
    ListView_SetExtendedListViewStyleEx(list, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    for (std::size_t i = 0; i < headings.size(); ++i) {
        LVCOLUMNA column = {};
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        column.fmt = LVCFMT_LEFT;
        column.cx = widths[i];
        // The cast is needed because the structure is also used for reading; inserting a column
        // only copies the text.
        column.pszText = const_cast<char*>(headings[i].c_str());
        column.iSubItem = static_cast<int>(i);
        SendMessageA(list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    }
}

std::vector<int> ColumnWidths(HWND page, int listViewId, int count) {
    HWND list = GetDlgItem(page, listViewId);
    std::vector<int> widths;
    for (int i = 0; i < count; ++i) widths.push_back(ListView_GetColumnWidth(list, i));
    return widths;
}

std::string BoundedText(HWND page, int id, int maxBytes) {
    // One byte more for the terminator: with maxBytes 30 the buffer has 31 and longer text is cut
    // to 30. The zero fill makes a failed read come back as empty text.
    std::vector<char> text(static_cast<std::size_t>(maxBytes) + 1, '\0');
    GetDlgItemTextA(page, id, text.data(), maxBytes + 1);
    return text.data();
}

HIMAGELIST CreateTypeImages() {
    HIMAGELIST images = ImageList_Create(18, 16, ILC_COLOR24 | ILC_MASK, 2, 1);
    if (!images) return nullptr;
    // The order fixes the image numbers, 0 for an address and 1 for a domain, as
    // ListCellText::image uses them.
    for (int id : {IDI_ADDRESS, IDI_DOMAIN}) {
        HICON icon = static_cast<HICON>(
            LoadImageA(ui::ResourceModuleFor(id, RT_GROUP_ICON), MAKEINTRESOURCEA(id), IMAGE_ICON, 18, 16, 0));
        ImageList_AddIcon(images, icon);
        // The image list holds its own copy of the picture, so the icon loaded here is released.
        if (icon) DestroyIcon(icon);
    }
    return images;
}

}  // namespace list_page_controls
