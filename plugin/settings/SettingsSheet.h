#pragma once

#include "settings/SettingsWorkingCopy.h"
#include "ui/UserInterface.h"

#include <string>

/// What one page of the sheet keeps: the working copy it edits and its own
/// dialog caption, the title of every message box the page shows.
struct SettingsPageState {
    SettingsWorkingCopy* copy = nullptr;
    std::string caption;
};

/// The pages of one run of the sheet. The list pages keep only their state
/// until their editors are built; their lists and page settings are in the
/// working copy already.
struct SettingsSheetContext {
    SettingsWorkingCopy* copy = nullptr;
    SettingsPageState operationPage;
    SettingsPageState otherSettingsPage;
    SettingsPageState whiteListPage;
    SettingsPageState ngWordPage;
    SettingsPageState okWordPage;
    SettingsPageState acknowledgementsPage;
};

/// The open sheet's context; null while no sheet is open. It keeps to one
/// sheet at a time; the pages get their state with their objects.
extern SettingsSheetContext* g_settingsSheet;

/// Shows the sheet over `parent` and lets the pages edit the context's
/// working copy: a positive value when the user closed it with OK, 0 for
/// Cancel, -1 when it cannot be shown.
using SettingsSheetRunner = int (*)(SettingsSheetContext& context, ui::WindowHandle parent);

/// Installs the runner the Windows build shows real windows with; null puts
/// back the one of a build without windows, which cannot show the sheet.
void InstallSettingsSheetRunner(SettingsSheetRunner runner);

/// The host's "plug-in settings": takes the working copy, runs the sheet with
/// no lock held, so that mail filtering goes on meanwhile, and commits what
/// the sheet gave. Only one sheet is open at a time: a second call while one
/// is open does nothing.
void OnPlugInSetup(ui::WindowHandle parent);
