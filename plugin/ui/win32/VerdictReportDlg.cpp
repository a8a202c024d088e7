#include "ui/win32/VerdictReportDlg.h"

#include "Guarded.h"
#include "resources/ResourceIds.h"
#include "ui/win32/CenterOverWindow.h"
#include "ui/win32/DialogModule.h"

#include <utility>

CVerdictReportDlg::CVerdictReportDlg(std::string caption, std::string text)
    : m_caption(std::move(caption)), m_text(std::move(text)) {}

INT_PTR CVerdictReportDlg::DoModal(HWND owner) {
    return DialogBoxParamA(DialogTemplateModule(IDD_VERDICT_REPORT), MAKEINTRESOURCEA(IDD_VERDICT_REPORT), owner,
                           DialogProc, reinterpret_cast<LPARAM>(this));
}

BOOL CVerdictReportDlg::OnInit() {
    CenterOverWindow(GetWindow(m_dialog, GW_OWNER), m_dialog);
    SetWindowTextA(m_dialog, m_caption.c_str());
    HWND text = GetDlgItem(m_dialog, IDC_VERDICT_REPORT_TEXT);
    // An edit box holds 30,000 characters unless told otherwise.
    SendMessageA(text, EM_SETLIMITTEXT, 0, 0);
    SetWindowTextA(text, m_text.c_str());
    // The OK button has the focus, so the text is not shown all selected.
    SetFocus(GetDlgItem(m_dialog, IDOK));
    return FALSE;
}

BOOL CVerdictReportDlg::OnCommand(WORD, WORD id) {
    if (id != IDOK && id != IDCANCEL) return FALSE;
    EndDialog(m_dialog, IDOK);
    return TRUE;
}

INT_PTR CALLBACK CVerdictReportDlg::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return Guarded<INT_PTR>("CVerdictReportDlg::DialogProc()", FALSE, [&]() -> INT_PTR {
        if (message == WM_INITDIALOG) {
            auto* self = reinterpret_cast<CVerdictReportDlg*>(lParam);
            SetWindowLongPtrA(dialog, DWLP_USER, lParam);
            self->m_dialog = dialog;
            return self->OnInit();
        }
        auto* self = reinterpret_cast<CVerdictReportDlg*>(GetWindowLongPtrA(dialog, DWLP_USER));
        if (!self) return FALSE;
        if (message == WM_COMMAND) return self->OnCommand(HIWORD(wParam), LOWORD(wParam));
        return FALSE;
    });
}
