#pragma once

#include "settings/SettingsWorkingCopy.h"
#include "ui/UserInterface.h"

#include <string>

/// What one page of the sheet keeps: the working copy it edits, the user
/// interface its boxes, file dialogs and wait cursor go through, and its own
/// dialog caption, the title of every message box the page shows.
struct SettingsPageState {
    SettingsWorkingCopy* copy = nullptr;
    ui::UserInterface* userInterface = nullptr;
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

/// The host's "plug-in settings": takes the working copy, runs the sheet
/// through `userInterface` (which the pages then use too) with no lock held,
/// so that mail filtering goes on meanwhile, and commits what the sheet gave.
/// Only one sheet is open at a time: a second call while one is open does
/// nothing.
void OnPlugInSetup(ui::UserInterface& userInterface, ui::WindowHandle parent);
