#pragma once

#include "ui/UserInterface.h"

#include <windows.h>

/// Shows dialog 140 modally over `owner`, driven by `chooser`: 1 for OK, 2
/// for cancel, -1 when the dialog cannot be shown.
int ShowFolderChooserDialog(HWND owner, ui::FolderChooser& chooser);
