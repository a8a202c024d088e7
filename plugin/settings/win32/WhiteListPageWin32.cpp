// The white list page's window: moves values between its controls and the
// core, and answers the list view's requests for the rows it draws.

#include "settings/win32/SettingsSheetWin32.h"

#include "platform/Clock.h"
#include "resources/ResourceIds.h"
#include "settings/WhiteListPage.h"
#include "settings/win32/ListPageControls.h"
#include "ui/win32/Controls.h"

#include <commctrl.h>

namespace {

using list_page_controls::PageWindow;

// The fields are read with room for three bytes a character of their limits.
constexpr int kAddressLimit = 256;
constexpr int kNoteLimit = 512;
// A byte count for BoundedText, where the limit above is the character count given to the edit
// field: 3 * 256 - 1 = 767, and for the note 3 * 512 - 1 = 1535.
constexpr int kAddressBytes = 767;
constexpr int kNoteBytes = 1535;

// Gives 0 for roles that only the word pages have, such as RegexBox or TestButton, as ControlIds
// asks.
int ControlId(ListControl control) {
    switch (control) {
        case ListControl::KeyField: return IDC_WHITE_LIST_ADDRESS;
        case ListControl::NoteField: return IDC_WHITE_LIST_NOTE;
        case ListControl::Add: return IDC_WHITE_LIST_ADD;
        case ListControl::Update: return IDC_WHITE_LIST_UPDATE;
        case ListControl::Delete: return IDC_WHITE_LIST_DELETE;
        case ListControl::Import: return IDC_WHITE_LIST_IMPORT;
        case ListControl::Export: return IDC_WHITE_LIST_EXPORT;
        default: return 0;
    }
}

class WhiteListPage : public SettingsPage {
public:
    explicit WhiteListPage(SettingsPageState& state) : SettingsPage(IDD_WHITE_LIST_PAGE, state), m_proc(state) {}

private:
    // Built anew for each use, since its constructor looks up the list view inside the page window
    // and so needs that window to exist. Nothing is lost between calls: the lasting state is in
    // m_proc.
    PageWindow Page() const { return PageWindow(Window(), IDC_WHITE_LIST_VIEW, ControlId); }

    void Open() override {
        HWND page = Window();
        std::vector<std::string> headings;
        std::vector<int> widths;
        for (int column = 0; column < CWhiteListDialogProc::kColumns; ++column) {
            headings.push_back(CWhiteListDialogProc::Heading(column));
            widths.push_back(m_proc.ColumnWidth(column));
        }
        list_page_controls::SetUpListView(page, IDC_WHITE_LIST_VIEW, headings, widths);
        // The list view owns the image list and destroys it with itself.
        ListView_SetImageList(GetDlgItem(page, IDC_WHITE_LIST_VIEW), list_page_controls::CreateTypeImages(),
                              LVSIL_SMALL);
        SendDlgItemMessageA(page, IDC_WHITE_LIST_ADDRESS, EM_LIMITTEXT, kAddressLimit, 0);
        SendDlgItemMessageA(page, IDC_WHITE_LIST_NOTE, EM_LIMITTEXT, kNoteLimit, 0);
        // The logic gets the window last, when the columns, the type icons and the text limits are
        // in place.
        PageWindow window = Page();
        m_proc.Open(window);
    }

    void OnClick(int id) override {
        HWND page = Window();
        PageWindow window = Page();
        switch (id) {
            case IDC_WHITE_LIST_ADD:
            case IDC_WHITE_LIST_UPDATE: {
                const std::string address =
                    list_page_controls::BoundedText(page, IDC_WHITE_LIST_ADDRESS, kAddressBytes);
                const std::string note = list_page_controls::BoundedText(page, IDC_WHITE_LIST_NOTE, kNoteBytes);
                if (id == IDC_WHITE_LIST_ADD) {
                    m_proc.Add(window, address, note);
                } else {
                    m_proc.Update(window, address, note);
                }
                break;
            }
            // False stands for the button; the Delete key in the list goes through
            // OnListViewNotify, which passes true.
            case IDC_WHITE_LIST_DELETE: m_proc.Delete(window, false); break;
            case IDC_WHITE_LIST_IMPORT: m_proc.Import(window); break;
            case IDC_WHITE_LIST_EXPORT: m_proc.Export(window, platform::GetLocalTimeNow()); break;
            default: break;
        }
    }

    // This page has no check that could refuse, so it does not hold the sheet open.
    bool OnApply() override {
        OnReset();
        return true;
    }

    // Whatever closes the sheet, the sort state and the widths are kept.
    void OnReset() override {
        const std::vector<int> widths =
            list_page_controls::ColumnWidths(Window(), IDC_WHITE_LIST_VIEW, CWhiteListDialogProc::kColumns);
        // The widths are picked one by one, so a change of kColumns needs a change here too. They
        // come from the live list view, which must still exist at this point.
        m_proc.Leave({widths[0], widths[1], widths[2]});
    }

    bool OnPageNotify(NMHDR& header) override {
        // Notifications from the page's other controls, and from the sheet itself, are left
        // unhandled.
        if (header.idFrom != IDC_WHITE_LIST_VIEW) return false;
        PageWindow window = Page();
        // The lambda runs within this call, on a double click that yields an entry. Text set from
        // code is not cut by EM_LIMITTEXT, so a long entry is bounded only when BoundedText reads
        // the field again.
        return list_page_controls::OnListViewNotify(m_proc, window, header, [this](const WhiteListEntry& entry) {
            ui::controls::SetText(Window(), IDC_WHITE_LIST_ADDRESS, entry.emailAddr);
            ui::controls::SetText(Window(), IDC_WHITE_LIST_NOTE, entry.note);
        });
    }

    CWhiteListDialogProc m_proc;
};

}  // namespace

std::unique_ptr<SettingsPage> MakeWhiteListPage(SettingsPageState& state) {
    return std::make_unique<WhiteListPage>(state);
}
