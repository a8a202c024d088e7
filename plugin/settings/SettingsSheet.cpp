/*
 * Runs the settings sheet once per call: a working copy and the page contexts live on the stack of
 * OnPlugInSetup, the installed runner edits them, and the commit's list of unsaved files becomes
 * one message box each.
 */
#include "settings/SettingsSheet.h"

#include "lists/SaveFailureBox.h"

SettingsSheetContext* g_settingsSheet = nullptr;

namespace {

int CannotShowSheet(SettingsSheetContext&, ui::WindowHandle) { return -1; }

SettingsSheetRunner g_sheetRunner = CannotShowSheet;

}  // namespace

void InstallSettingsSheetRunner(SettingsSheetRunner runner) { g_sheetRunner = runner ? runner : CannotShowSheet; }

void OnPlugInSetup(ui::WindowHandle parent) {
    if (g_settingsSheet) return;
    SettingsWorkingCopy copy;
    TakeWorkingCopy(copy);

    SettingsSheetContext context;
    context.copy = &copy;
    for (SettingsPageState* page : {&context.operationPage, &context.otherSettingsPage, &context.whiteListPage,
                                    &context.ngWordPage, &context.okWordPage, &context.acknowledgementsPage}) {
        // All six pages share one copy, so the commit sees every page's edits together.
        page->copy = &copy;
    }

    g_settingsSheet = &context;
    int result = -1;
    try {
        result = g_sheetRunner(context, parent);
    } catch (...) {
        // The commit must still run: it ends the pending white-listing.
        result = -1;
    }
    // The context is a local, so the global pointer must not outlive it.
    g_settingsSheet = nullptr;
    for (const std::string& path : CommitWorkingCopy(copy, result)) ShowListSaveFailure(parent, path);
}
