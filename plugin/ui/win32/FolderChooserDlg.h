#pragma once

#include "ui/UserInterface.h"

#include <windows.h>

/// The chooser being shown; the dialog procedure reaches its logic through it
/// (one chooser at a time). Null while none is shown.
extern ui::FolderChooser* g_folderChooser;

/// Shows dialog 140 modally over `owner`, driven by `chooser`: 1 for OK, 2
/// for cancel, -1 when the dialog cannot be shown.
int ShowFolderChooserDialog(HWND owner, ui::FolderChooser& chooser);

/// The dialog procedure of dialog 140.
INT_PTR CALLBACK FolderChooserDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
