#pragma once

#include "ui/UserInterface.h"

#include <windows.h>

namespace ui {

/// Shows dialog 140 modally over `owner`, driven by `chooser`.
ui::FolderChooserResult ShowFolderChooserDialog(HWND owner, ui::FolderChooser& chooser);

}  // namespace ui
