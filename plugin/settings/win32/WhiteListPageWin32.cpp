// The white list page's window: moves values between its controls and the
// core, and answers the list view's requests for the rows it draws.

#include "settings/win32/SettingsPages.h"

#include "platform/Clock.h"
#include "resources/ResourceIds.h"
#include "settings/WhiteListPage.h"
#include "settings/win32/ListPageControls.h"
#include "settings/win32/PageControls.h"

#include <commctrl.h>

namespace {

using list_page_controls::PageWindow;

// The fields are read with room for three bytes a character of their limits.
constexpr int kAddressLimit = 256;
constexpr int kNoteLimit = 512;
constexpr int kAddressBytes = 767;
constexpr int kNoteBytes = 1535;

PageWindow WindowOf(HWND page) { return PageWindow(page, IDC_WHITE_LIST_VIEW); }

void Init(HWND page, SettingsPageState& state) {
    CWhiteListDialogProc proc(state);
    std::vector<std::string> headings;
    std::vector<int> widths;
    for (int column = 0; column < CWhiteListDialogProc::kColumns; ++column) {
        headings.push_back(CWhiteListDialogProc::Heading(column));
        widths.push_back(proc.ColumnWidth(column));
    }
    list_page_controls::SetUpListView(page, IDC_WHITE_LIST_VIEW, headings, widths);
    // The list view owns the image list and destroys it with itself.
    ListView_SetImageList(GetDlgItem(page, IDC_WHITE_LIST_VIEW), list_page_controls::CreateTypeImages(),
                          LVSIL_SMALL);
    SendDlgItemMessageA(page, IDC_WHITE_LIST_ADDRESS, EM_LIMITTEXT, kAddressLimit, 0);
    SendDlgItemMessageA(page, IDC_WHITE_LIST_NOTE, EM_LIMITTEXT, kNoteLimit, 0);
    PageWindow window = WindowOf(page);
    proc.Open(window);
}

void Command(HWND page, SettingsPageState& state, int controlId) {
    CWhiteListDialogProc proc(state);
    PageWindow window = WindowOf(page);
    switch (controlId) {
        case IDC_WHITE_LIST_ADD:
        case IDC_WHITE_LIST_UPDATE: {
            const std::string address = list_page_controls::BoundedText(page, IDC_WHITE_LIST_ADDRESS, kAddressBytes);
            const std::string note = list_page_controls::BoundedText(page, IDC_WHITE_LIST_NOTE, kNoteBytes);
            if (controlId == IDC_WHITE_LIST_ADD) {
                proc.Add(window, address, note);
            } else {
                proc.Update(window, address, note);
            }
            break;
        }
        case IDC_WHITE_LIST_DELETE: proc.Delete(window, false); break;
        case IDC_WHITE_LIST_IMPORT: proc.Import(window); break;
        case IDC_WHITE_LIST_EXPORT: proc.Export(window, platform::GetLocalTimeNow()); break;
        default: break;
    }
}

void Leave(HWND page, SettingsPageState& state) {
    const std::vector<int> widths =
        list_page_controls::ColumnWidths(page, IDC_WHITE_LIST_VIEW, CWhiteListDialogProc::kColumns);
    CWhiteListDialogProc(state).Leave({widths[0], widths[1], widths[2]});
}

bool Apply(HWND page, SettingsPageState& state) {
    Leave(page, state);
    return true;
}

bool Notify(HWND page, SettingsPageState& state, NMHDR& header) {
    if (header.idFrom != IDC_WHITE_LIST_VIEW) return false;
    CWhiteListDialogProc proc(state);
    PageWindow window = WindowOf(page);
    switch (header.code) {
        case LVN_GETDISPINFOA: {
            LVITEMA& item = reinterpret_cast<NMLVDISPINFOA&>(header).item;
            const ListCellText cell = proc.CellText(item.iItem, item.iSubItem);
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
            if (const auto entry = proc.DoubleClick(window)) {
                page_controls::SetText(page, IDC_WHITE_LIST_ADDRESS, entry->emailAddr);
                page_controls::SetText(page, IDC_WHITE_LIST_NOTE, entry->note);
            }
            return true;
        default:
            return false;
    }
}

}  // namespace

const SettingsPageHandlers kWhiteListPage = {IDD_WHITE_LIST_PAGE, &SettingsSheetContext::whiteListPage,
                                             Init, Command, Apply, Leave, Notify};
