#include "ui/win32/ProgressDlg.h"

#include "Guarded.h"
#include "LoadMessage.h"
#include "resources/ResourceIds.h"
#include "ui/win32/CenterOverWindow.h"
#include "ui/win32/DialogModule.h"
#include "ui/win32/MessagePump.h"

#include <commctrl.h>

#include <memory>

std::atomic<CProgressDlg*> g_progressDlg{nullptr};

CProgressDlg::~CProgressDlg() {
    if (m_initialised) CloseHandle(m_initialised);
}

namespace {

void SetControlText(HWND dialog, int controlId, const std::string& text) {
    SendDlgItemMessageA(dialog, controlId, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

int Percentage(int completed, int total) {
    if (total <= completed) return 100;
    if (total > 0) return static_cast<int>(completed * 100.0 / total);
    return 0;
}

}  // namespace

void UpdateProgress(CProgressDlg& record, int completed) {
    ui::PumpThreadMessages();
    HWND dialog = record.m_hDlg.load();
    if (dialog) {
        const int percent = Percentage(completed, record.m_total);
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
        SetControlText(dialog, IDC_PROGRESS_TEXT, LoadMessage(IDS_PROGRESS_COUNT, completed, record.m_total));
    }
    ui::PumpThreadMessages();
}

namespace {

INT_PTR HandleProgressMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* record = reinterpret_cast<CProgressDlg*>(lParam);
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        record->m_hDlg.store(dialog);
        CenterOverWindow(record->m_hOwner, dialog);
        SetWindowTextA(dialog, record->m_caption.c_str());
        SendDlgItemMessageA(dialog, IDC_PROGRESS_BAR, PBM_SETRANGE32, 0, 100);
        UpdateProgress(*record, 0);
        SetEvent(record->m_initialised);
        // The command gave up waiting for this dialog and has gone on.
        if (record->m_closeRequested.load()) EndDialog(dialog, 0);
        return TRUE;
    }
    auto* record = reinterpret_cast<CProgressDlg*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (!record) return FALSE;
    switch (message) {
        case WM_CLOSE:
            record->m_cancelled.store(true);
            return FALSE;
        case WM_COMMAND:
            if (HIWORD(wParam) == PROGRESS_DISABLE_CANCEL) {
                EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
            } else if (HIWORD(wParam) == PROGRESS_END) {
                EndDialog(dialog, LOWORD(wParam));
            } else if (LOWORD(wParam) == IDCANCEL) {
                record->m_cancelled.store(true);
            }
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

INT_PTR CALLBACK ProgressDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return Guarded<INT_PTR>("ProgressDlgProc()", FALSE,
                            [&] { return HandleProgressMessage(dialog, message, wParam, lParam); });
}

DWORD WINAPI ShowProgressDlgThread(LPVOID parameter) {
    std::unique_ptr<std::shared_ptr<CProgressDlg>> record(static_cast<std::shared_ptr<CProgressDlg>*>(parameter));
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    DialogBoxParamA(DialogTemplateModule(IDD_PROGRESS), MAKEINTRESOURCEA(IDD_PROGRESS), nullptr, ProgressDlgProc,
                    reinterpret_cast<LPARAM>(record->get()));
    return 0;
}
