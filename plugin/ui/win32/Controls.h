#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>

// The controls of a dialog or property page `dialog` by their ids: their
// texts, check marks and whether they take input.
namespace ui::controls {

std::string Text(HWND dialog, int id);
void SetText(HWND dialog, int id, const std::string& text);
bool Checked(HWND dialog, int id);
void SetChecked(HWND dialog, int id, bool checked);
void Enable(HWND dialog, std::initializer_list<int> ids, bool enable);
/// The dialog's own caption: its window text.
std::string Caption(HWND dialog);

}  // namespace ui::controls
