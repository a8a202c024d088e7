#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>

// Moving values between a page's controls and the core's control structs.
namespace page_controls {

std::string Text(HWND page, int id);
void SetText(HWND page, int id, const std::string& text);
bool Checked(HWND page, int id);
void SetChecked(HWND page, int id, bool checked);
void Enable(HWND page, std::initializer_list<int> ids, bool enable);
/// The page's own dialog caption: its window text.
std::string Caption(HWND page);

}  // namespace page_controls
