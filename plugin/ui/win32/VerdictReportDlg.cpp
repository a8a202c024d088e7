#include "ui/win32/VerdictReportDlg.h"

#include "resources/ResourceIds.h"
#include "ui/win32/CenterOverWindow.h"

#include <utility>

namespace ui {

VerdictReportDialog::VerdictReportDialog(std::string caption, std::string text)
    : Dialog("VerdictReportProc()"), m_caption(std::move(caption)), m_text(std::move(text)) {}

INT_PTR VerdictReportDialog::Show(HWND owner) { return RunModal(IDD_VERDICT_REPORT, owner); }

bool VerdictReportDialog::OnInit() {
    CenterOverWindow(GetWindow(Window(), GW_OWNER), Window());
    SetWindowTextA(Window(), m_caption.c_str());
    HWND text = GetDlgItem(Window(), IDC_VERDICT_REPORT_TEXT);
    // An edit box holds 30,000 characters unless told otherwise.
    SendMessageA(text, EM_SETLIMITTEXT, 0, 0);
    SetWindowTextA(text, m_text.c_str());
    // The OK button has the focus, so the text is not shown all selected.
    SetFocus(GetDlgItem(Window(), IDOK));
    return false;
}

bool VerdictReportDialog::OnCommand(int code, int id) {
    if (code != BN_CLICKED || (id != IDOK && id != IDCANCEL)) return false;
    EndDialog(Window(), IDOK);
    return true;
}

}  // namespace ui
