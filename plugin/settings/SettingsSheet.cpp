/*
 * Runs one settings sheet from opening to commit within a single call. The working copy and the
 * context are locals here and the six page states point at them, so nothing may keep those
 * pointers once the call returns.
 */
#include "settings/SettingsSheet.h"

#include "archive/RestoreRecovery.h"
#include "lists/SaveFailureBox.h"

SettingsSheetContext* g_settingsSheet = nullptr;

void OnPlugInSetup(ui::UserInterface& userInterface, ui::WindowHandle parent) {
    if (g_settingsSheet) return;
    ShowRestoreRecoveryNotices(userInterface, parent);
    SettingsWorkingCopy copy;
    TakeWorkingCopy(copy);

    SettingsSheetContext context;
    context.copy = &copy;
    for (SettingsPageState* page : {&context.operationPage, &context.otherSettingsPage, &context.whiteListPage,
                                    &context.ngWordPage, &context.okWordPage, &context.acknowledgementsPage}) {
        page->copy = &copy;
        page->userInterface = &userInterface;
    }

    g_settingsSheet = &context;
    // Only a positive result counts as OK, so a run that throws is committed like Cancel.
    int result = -1;
    try {
        result = userInterface.RunSettingsSheet(context, parent);
    } catch (...) {
        // The commit must still run: it ends the pending white-listing.
        result = -1;
    }
    g_settingsSheet = nullptr;
    for (const std::string& path : CommitWorkingCopy(copy, result)) ShowListSaveFailure(userInterface, parent, path);
}
