#pragma once

#include "ui/UserInterface.h"

#include <windows.h>

#include <memory>
#include <string>

namespace ui {

/// How long opening waits for the dialog to be initialised, and closing for
/// its thread to end, before giving up (the dialog then ends by itself).
constexpr DWORD kProgressDialogWaitMs = 10000;

/// Starts the progress dialog's thread and waits until the dialog is up,
/// showing `caption`, the bar at `percent` and `text`; null
/// when the thread cannot start, the dialog cannot be created, or it is not
/// up within kProgressDialogWaitMs.
std::unique_ptr<ProgressDialog> OpenWin32ProgressDialog(HWND owner, const std::string& caption, int percent,
                                                        const std::string& text);

}  // namespace ui
