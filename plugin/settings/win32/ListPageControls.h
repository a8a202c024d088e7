#pragma once

#include "settings/ListPageEditing.h"

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// What the white list page and the word list pages share in their windows:
// the list view of items supplied on demand, its columns and sort mark, and
// the page window as the core's ListPageWindow.
namespace list_page_controls {

/// The control id of each role on one page; 0 for a role the page lacks.
using ControlIds = std::function<int(ListControl control)>;

/// The page window and its list view, as the list pages' logic drives them.
class PageWindow : public ListPageWindow {
public:
    PageWindow(HWND page, int listViewId, ControlIds ids)
        : m_page(page), m_list(GetDlgItem(page, listViewId)), m_ids(std::move(ids)) {}

    ui::WindowHandle Handle() const override { return m_page; }
    int SelectedRow() const override;
    void ShowRows(int count) override;
    void SelectRow(int row) override;
    void ShowSortMark(int column, bool ascending) override;
    void FocusControl(ListControl control) override;
    void EnableControl(ListControl control, bool enable) override;

private:
    HWND m_page;
    HWND m_list;
    ControlIds m_ids;
};

/// Full-row selection and the columns, left-aligned, with their headings and widths.
void SetUpListView(HWND page, int listViewId, const std::vector<std::string>& headings,
                   const std::vector<int>& widths);

/// The current widths of the list view's first `count` columns.
std::vector<int> ColumnWidths(HWND page, int listViewId, int count);

/// The text of a control, at most `maxBytes` bytes.
std::string BoundedText(HWND page, int id, int maxBytes);

/// The image list of the white list's type column: icons 502 and 503.
HIMAGELIST CreateTypeImages();

/// The list view's notifications on a list page, given to the page's logic
/// `proc`: the cell texts (and the white list's type icons) it draws, a
/// header click, a change of selection, the Delete key, and a double click,
/// whose entry `fillFields` puts into the page's fields. True when handled.
template <typename Proc, typename FillFields>
bool OnListViewNotify(Proc& proc, PageWindow& window, NMHDR& header, FillFields fillFields) {
    switch (header.code) {
        case LVN_GETDISPINFOA: {
            LVITEMA& item = reinterpret_cast<NMLVDISPINFOA&>(header).item;
            const auto cell = proc.CellText(item.iItem, item.iSubItem);
            if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
                lstrcpynA(item.pszText, cell.text.c_str(), item.cchTextMax);
            }
            if ((item.mask & LVIF_IMAGE) && cell.image >= 0) item.iImage = cell.image;
            return true;
        }
        case LVN_COLUMNCLICK:
            proc.ColumnClick(window, reinterpret_cast<NMLISTVIEW&>(header).iSubItem);
            return true;
        case LVN_ITEMCHANGED:
            proc.SelectionChanged(window);
            return true;
        case LVN_KEYDOWN:
            if (reinterpret_cast<NMLVKEYDOWN&>(header).wVKey == VK_DELETE) proc.Delete(window, true);
            return true;
        case NM_DBLCLK:
            if (const auto entry = proc.DoubleClick(window)) fillFields(*entry);
            return true;
        default:
            return false;
    }
}

}  // namespace list_page_controls
