#pragma once

#include <windows.h>

#include <string>

/// Dialog 190: a long report shown read-only in a selectable, scrolled edit
/// box, with an OK button.
class CVerdictReportDlg {
public:
    CVerdictReportDlg(std::string caption, std::string text);

    /// Shows the dialog modally over `owner`; IDOK when closed, -1 when it
    /// cannot be shown.
    INT_PTR DoModal(HWND owner);

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    BOOL OnInit();
    BOOL OnCommand(WORD code, WORD id);

    HWND m_dialog = nullptr;
    std::string m_caption;
    std::string m_text;
};
