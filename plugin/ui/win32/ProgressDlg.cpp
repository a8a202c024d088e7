/*
 * Runs the progress dialog's window in a thread of its own and lets the command's thread update it
 * through m_hDlg. ShowProgressDlgThread runs the modal loop; OnInit publishes the window, fills in
 * the first contents and only then signals m_initialised. After that, Show and BeginPostProcessing
 * reach the window from the other thread, while the user's wish to stop travels back only as the
 * m_cancelled flag.
 */
#include "ui/win32/ProgressDlg.h"

#include "resources/ResourceIds.h"
#include "ui/win32/CenterOverWindow.h"

#include <commctrl.h>

#include <memory>

std::atomic<CProgressDlg*> g_progressDlg{nullptr};

CProgressDlg::CProgressDlg() : Dialog("ProgressDlgProc()") {}

CProgressDlg::~CProgressDlg() {
    if (m_initialised) CloseHandle(m_initialised);
}

namespace {

void SetControlText(HWND dialog, int controlId, const std::string& text) {
    SendDlgItemMessageA(dialog, controlId, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace

// Does nothing until OnInit has stored the window. The messages are sent, not posted, so the call
// returns only after the dialog's thread has handled them.
void CProgressDlg::Show(int percent, const std::string& text) {
    if (HWND dialog = m_hDlg.load()) ShowIn(dialog, percent, text);
}

void CProgressDlg::ShowIn(HWND dialog, int percent, const std::string& text) {
    // Setting the position a step further first makes the bar draw the new
    // position at once instead of animating towards it; 101 of 0..101 does
    // the same for a full bar.
    if (percent < 100) {
        SendDlgItemMessageA(dialog, IDC_PROGRESS_BAR, PBM_SETPOS, percent + 1, 0);
        // For 40 the bar is set to 41 and back to 40; for 99, to 100 and back.
        SendDlgItemMessageA(dialog, IDC_PROGRESS_BAR, PBM_SETPOS, percent, 0);
    } else {
        SendDlgItemMessageA(dialog, IDC_PROGRESS_BAR, PBM_SETRANGE32, 0, 101);
        SendDlgItemMessageA(dialog, IDC_PROGRESS_BAR, PBM_SETPOS, 101, 0);
        // Narrowing the range again pulls the position from 101 back to 100, so the bar stays
        // full.
        SendDlgItemMessageA(dialog, IDC_PROGRESS_BAR, PBM_SETRANGE32, 0, 100);
    }
    SetControlText(dialog, IDC_PROGRESS_TEXT, text);
}

void CProgressDlg::BeginPostProcessing(const std::string& text) {
    HWND dialog = m_hDlg.load();
    if (!dialog) return;
    SetControlText(dialog, IDC_PROGRESS_TEXT, text);
    // Posted, so the dialog's own thread disables the button and this call does not wait for it.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(0, PROGRESS_DISABLE_CANCEL), 0);
}

bool CProgressDlg::OnInit() {
    HWND dialog = Window();
    m_hDlg.store(dialog);
    CenterOverWindow(m_hOwner, dialog);
    SetWindowTextA(dialog, m_caption.c_str());
    SendDlgItemMessageA(dialog, IDC_PROGRESS_BAR, PBM_SETRANGE32, 0, 100);
    ShowIn(dialog, m_firstPercent, m_firstText);
    SetEvent(m_initialised);
    // The command gave up waiting for this dialog and has gone on.
    if (m_closeRequested.load()) EndDialog(dialog, 0);
    return true;
}

bool CProgressDlg::OnCommand(int code, int id) {
    if (code == PROGRESS_DISABLE_CANCEL) {
        EnableWindow(GetDlgItem(Window(), IDCANCEL), FALSE);
    } else if (code == PROGRESS_END) {
        EndDialog(Window(), id);
    } else if (code == BN_CLICKED && id == IDCANCEL) {
        m_cancelled.store(true);
    }
    return false;
}

bool CProgressDlg::OnMessage(UINT message, WPARAM, LPARAM) {
    if (message == WM_CLOSE) m_cancelled.store(true);
    return false;
}

DWORD WINAPI ShowProgressDlgThread(LPVOID parameter) {
    // Takes over this thread's share of the object, so the share is held until RunModal has
    // finished and is dropped on return.
    std::unique_ptr<std::shared_ptr<CProgressDlg>> record(static_cast<std::shared_ptr<CProgressDlg>*>(parameter));
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    (*record)->RunModal(IDD_PROGRESS, nullptr);
    return 0;
}
