#include "ui/win32/VerdictReportDlg.h"

#include "resources/ResourceIds.h"
#include "ui/win32/CenterOverWindow.h"

#include <utility>

namespace ui {

namespace {

// A control's rectangle in its dialog's client coordinates.
RECT ClientRect(HWND dialog, HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace

VerdictReportDialog::VerdictReportDialog(std::string caption, std::string text, bool offersMailActions)
    : Dialog("VerdictReportProc()"),
      m_caption(std::move(caption)),
      m_text(std::move(text)),
      m_offersMailActions(offersMailActions) {}

INT_PTR VerdictReportDialog::Show(HWND owner) { return RunModal(IDD_VERDICT_REPORT, owner); }

bool VerdictReportDialog::OnInit() {
    RECT window{};
    GetWindowRect(Window(), &window);
    m_minimumSize = {window.right - window.left, window.bottom - window.top};
    RECT client{};
    GetClientRect(Window(), &client);
    const RECT text = ClientRect(Window(), GetDlgItem(Window(), IDC_VERDICT_REPORT_TEXT));
    m_textMargins = {text.left, text.top, client.right - text.right, client.bottom - text.bottom};
    const RECT ok = ClientRect(Window(), GetDlgItem(Window(), IDOK));
    m_okFromBottomRight = {client.right - ok.left, client.bottom - ok.top};
    const RECT copy = ClientRect(Window(), GetDlgItem(Window(), IDC_VERDICT_REPORT_COPY));
    m_copyFromBottomLeft = {copy.left, client.bottom - copy.top};
    const RECT notSpam = ClientRect(Window(), GetDlgItem(Window(), IDC_VERDICT_REPORT_NOT_SPAM));
    m_notSpamFromBottomLeft = {notSpam.left, client.bottom - notSpam.top};
    const RECT addSender = ClientRect(Window(), GetDlgItem(Window(), IDC_VERDICT_REPORT_ADD_SENDER));
    m_addSenderFromBottomLeft = {addSender.left, client.bottom - addSender.top};
    if (!m_offersMailActions) {
        ShowWindow(GetDlgItem(Window(), IDC_VERDICT_REPORT_NOT_SPAM), SW_HIDE);
        ShowWindow(GetDlgItem(Window(), IDC_VERDICT_REPORT_ADD_SENDER), SW_HIDE);
    }

    CenterOverWindow(GetWindow(Window(), GW_OWNER), Window());
    SetWindowTextA(Window(), m_caption.c_str());
    HWND edit = GetDlgItem(Window(), IDC_VERDICT_REPORT_TEXT);
    // An edit box holds 30,000 characters unless told otherwise.
    SendMessageA(edit, EM_SETLIMITTEXT, 0, 0);
    SetWindowTextA(edit, m_text.c_str());
    // The OK button has the focus, so the text is not shown all selected.
    SetFocus(GetDlgItem(Window(), IDOK));
    return false;
}

void VerdictReportDialog::OnClick(int id) {
    if (id == IDC_VERDICT_REPORT_COPY) {
        CopyText();
    } else if (m_offersMailActions && (id == IDC_VERDICT_REPORT_NOT_SPAM || id == IDC_VERDICT_REPORT_ADD_SENDER)) {
        EndDialog(Window(), id);
    } else if (id == IDOK || id == IDCANCEL) {
        EndDialog(Window(), IDOK);
    }
}

bool VerdictReportDialog::OnMessage(UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_SIZE) {
        Layout(LOWORD(lParam), HIWORD(lParam));
        return true;
    }
    if (message == WM_GETMINMAXINFO && m_minimumSize.cx > 0) {
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {m_minimumSize.cx, m_minimumSize.cy};
        return true;
    }
    return false;
}

void VerdictReportDialog::Layout(int width, int height) {
    // WM_SIZE comes once before OnInit has measured the template.
    if (m_minimumSize.cx == 0) return;
    HWND text = GetDlgItem(Window(), IDC_VERDICT_REPORT_TEXT);
    HWND ok = GetDlgItem(Window(), IDOK);
    HWND copy = GetDlgItem(Window(), IDC_VERDICT_REPORT_COPY);
    SetWindowPos(text, nullptr, m_textMargins.left, m_textMargins.top,
                 width - m_textMargins.left - m_textMargins.right, height - m_textMargins.top - m_textMargins.bottom,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(ok, nullptr, width - m_okFromBottomRight.x, height - m_okFromBottomRight.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const auto keepBottomLeft = [&](HWND control, POINT fromBottomLeft) {
        SetWindowPos(control, nullptr, fromBottomLeft.x, height - fromBottomLeft.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    keepBottomLeft(copy, m_copyFromBottomLeft);
    keepBottomLeft(GetDlgItem(Window(), IDC_VERDICT_REPORT_NOT_SPAM), m_notSpamFromBottomLeft);
    keepBottomLeft(GetDlgItem(Window(), IDC_VERDICT_REPORT_ADD_SENDER), m_addSenderFromBottomLeft);
    InvalidateRect(Window(), nullptr, TRUE);
}

// The text as the box shows it (the process's code page), as Unicode text,
// so that it pastes the same into a program of any code page.
void VerdictReportDialog::CopyText() const {
    const int length = MultiByteToWideChar(CP_ACP, 0, m_text.c_str(), -1, nullptr, 0);
    if (length <= 0 || !OpenClipboard(Window())) return;
    EmptyClipboard();
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(length) * sizeof(wchar_t))) {
        if (void* data = GlobalLock(memory)) {
            MultiByteToWideChar(CP_ACP, 0, m_text.c_str(), -1, static_cast<wchar_t*>(data), length);
            GlobalUnlock(memory);
            if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
        } else {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

}  // namespace ui
