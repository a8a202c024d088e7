#pragma once

#include "settings/ListPageWindow.h"

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

// What the white list page and the word list pages share in their windows:
// the list view of items supplied on demand, its columns and sort mark, and
// the page window as the core's ListPageWindow.
namespace list_page_controls {

/// The page window and its list view, as the list pages' logic drives them.
class PageWindow : public ListPageWindow {
public:
    PageWindow(HWND page, int listViewId) : m_page(page), m_list(GetDlgItem(page, listViewId)) {}

    ui::WindowHandle Handle() const override { return m_page; }
    int SelectedRow() const override;
    void ShowRows(int count) override;
    void SelectRow(int row) override;
    void ShowSortMark(int column, bool ascending) override;
    void FocusControl(int controlId) override;
    void EnableControl(int controlId, bool enable) override;

private:
    HWND m_page;
    HWND m_list;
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

}  // namespace list_page_controls
