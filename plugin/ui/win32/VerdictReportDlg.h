#pragma once

#include "ui/win32/Dialog.h"

#include <string>

namespace ui {

/// Dialog 190: a long report shown read-only in a selectable, scrolled edit
/// box, with a button that copies the whole text and an OK button, and, with
/// `offersMailActions`, the buttons "Not spam" and "add the sender to the
/// white list" (hidden without). The window can be resized down to the size
/// it opens with; the text box follows, the buttons keep to the bottom
/// corners. Its size is not kept.
class VerdictReportDialog : public Dialog {
public:
    VerdictReportDialog(std::string caption, std::string text, bool offersMailActions = false);

    /// Shows the dialog modally over `owner`; IDOK when closed,
    /// IDC_VERDICT_REPORT_NOT_SPAM or IDC_VERDICT_REPORT_ADD_SENDER when one
    /// of those buttons closed it, -1 when it cannot be shown.
    INT_PTR Show(HWND owner);

protected:
    bool OnInit() override;
    void OnClick(int id) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Puts the controls where the client area of `width` by `height` wants them.
    void Layout(int width, int height);
    void CopyText() const;

    std::string m_caption;
    std::string m_text;
    bool m_offersMailActions;
    SIZE m_minimumSize{};
    // The controls' distances from the client area's edges as the template lays them out.
    RECT m_textMargins{};
    POINT m_okFromBottomRight{};
    POINT m_copyFromBottomLeft{};
    POINT m_notSpamFromBottomLeft{};
    POINT m_addSenderFromBottomLeft{};
};

}  // namespace ui
