#pragma once

#include "ui/win32/Dialog.h"

#include <string>

namespace ui {

/// Dialog 190: a long report shown read-only in a selectable, scrolled edit
/// box, with an OK button.
class VerdictReportDialog : public Dialog {
public:
    VerdictReportDialog(std::string caption, std::string text);

    /// Shows the dialog modally over `owner`; IDOK when closed, -1 when it
    /// cannot be shown.
    INT_PTR Show(HWND owner);

protected:
    bool OnInit() override;
    bool OnCommand(int code, int id) override;

private:
    std::string m_caption;
    std::string m_text;
};

}  // namespace ui
