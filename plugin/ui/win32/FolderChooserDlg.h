#pragma once

#include "ui/UserInterface.h"

#include <windows.h>

/// Shows dialog 140 modally over `owner`, driven by `chooser`.
ui::FolderChooserResult ShowFolderChooserDialog(HWND owner, ui::FolderChooser& chooser);
