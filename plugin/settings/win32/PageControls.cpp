/*
 * Reads and writes dialog controls by id through the ANSI window calls, holding no state of its
 * own.
 */
#include "settings/win32/PageControls.h"

#include <vector>

namespace page_controls {

std::string Text(HWND page, int id) {
    HWND control = GetDlgItem(page, id);
    const int length = GetWindowTextLengthA(control);
    // One byte more for the terminator: a length of 5 needs 6, and the count given to
    // GetWindowTextA includes it.
    std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowTextA(control, text.data(), length + 1);
    return text.data();
}

void SetText(HWND page, int id, const std::string& text) { SetDlgItemTextA(page, id, text.c_str()); }

// A box in the indeterminate state counts as not checked.
bool Checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }

void SetChecked(HWND page, int id, bool checked) { CheckDlgButton(page, id, checked ? BST_CHECKED : BST_UNCHECKED); }

void Enable(HWND page, std::initializer_list<int> ids, bool enable) {
    for (int id : ids) EnableWindow(GetDlgItem(page, id), enable ? TRUE : FALSE);
}

std::string Caption(HWND page) {
    // Captions over 1023 bytes are cut.
    char caption[1024] = {};
    GetWindowTextA(page, caption, sizeof caption);
    return caption;
}

}  // namespace page_controls
