#include "ui/win32/ProgressDlg.h"

#include "resources/ResourceIds.h"
#include "ui/win32/CenterOverWindow.h"
#include "ui/win32/Controls.h"
#include "ui/win32/Dialog.h"

#include <commctrl.h>

#include <memory>

namespace ui {

CProgressDlg::CProgressDlg() : m_initialised(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}

CProgressDlg::~CProgressDlg() {
    if (m_initialised) CloseHandle(m_initialised);
}

namespace {

void ShowIn(HWND dialog, int percent, const std::string& text) {
    // Setting the position a step further first makes the bar draw the new
    // position at once instead of animating towards it; 101 of 0..101 does
    // the same for a full bar.
    if (percent < 100) {
        SendDlgItemMessageA(dialog, IDC_PROGRESS_BAR, PBM_SETPOS, percent + 1, 0);
        SendDlgItemMessageA(dialog, IDC_PROGRESS_BAR, PBM_SETPOS, percent, 0);
    } else {
        SendDlgItemMessageA(dialog, IDC_PROGRESS_BAR, PBM_SETRANGE32, 0, 101);
        SendDlgItemMessageA(dialog, IDC_PROGRESS_BAR, PBM_SETPOS, 101, 0);
        SendDlgItemMessageA(dialog, IDC_PROGRESS_BAR, PBM_SETRANGE32, 0, 100);
    }
    controls::SetText(dialog, IDC_PROGRESS_TEXT, text);
}

/// The dialog's window, in the dialog's thread, over the shared record.
class ProgressWindow : public Dialog {
public:
    explicit ProgressWindow(CProgressDlg& record) : Dialog("ProgressDlgProc()"), m_record(record) {}

private:
    bool OnInit() override {
        HWND dialog = Window();
        m_record.m_hDlg.store(dialog);
        CenterOverWindow(m_record.m_hOwner, dialog);
        SetWindowTextA(dialog, m_record.m_caption.c_str());
        SendDlgItemMessageA(dialog, IDC_PROGRESS_BAR, PBM_SETRANGE32, 0, 100);
        ShowIn(dialog, m_record.m_firstPercent, m_record.m_firstText);
        SetEvent(m_record.m_initialised);
        // The command gave up waiting for this dialog and has gone on.
        if (m_record.m_closeRequested.load()) EndDialog(dialog, 0);
        return true;
    }

    void OnClick(int id) override {
        if (id == IDCANCEL) m_record.m_cancelled.store(true);
    }

    bool OnCommand(int code, int id) override {
        if (code == PROGRESS_DISABLE_CANCEL) {
            EnableWindow(GetDlgItem(Window(), IDCANCEL), FALSE);
        } else if (code == PROGRESS_END) {
            EndDialog(Window(), id);
        } else {
            Dialog::OnCommand(code, id);
        }
        return false;
    }

    bool OnMessage(UINT message, WPARAM, LPARAM) override {
        if (message == WM_CLOSE) m_record.m_cancelled.store(true);
        return false;
    }

    CProgressDlg& m_record;
};

}  // namespace

// Does nothing until OnInit has stored the window. The messages are sent, not posted, so the call
// returns only after the dialog's thread has handled them.
void CProgressDlg::Show(int percent, const std::string& text) {
    if (HWND dialog = m_hDlg.load()) ShowIn(dialog, percent, text);
}

void CProgressDlg::BeginPostProcessing(const std::string& text) {
    HWND dialog = m_hDlg.load();
    if (!dialog) return;
    controls::SetText(dialog, IDC_PROGRESS_TEXT, text);
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(0, PROGRESS_DISABLE_CANCEL), 0);
}

DWORD WINAPI ShowProgressDlgThread(LPVOID parameter) {
    std::unique_ptr<std::shared_ptr<CProgressDlg>> record(static_cast<std::shared_ptr<CProgressDlg>*>(parameter));
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&classes);
    ProgressWindow(**record).RunModal(IDD_PROGRESS, nullptr);
    return 0;
}

}  // namespace ui
