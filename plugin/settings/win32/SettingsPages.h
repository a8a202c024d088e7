#pragma once

#include "settings/SettingsSheet.h"

#include <windows.h>

/// One page of the settings sheet: its dialog template, which page state of
/// the sheet's context it works on, and its handlers. A handler left null
/// does nothing (apply then answers valid).
struct SettingsPageHandlers {
    int templateId;
    SettingsPageState SettingsSheetContext::*state;
    /// Fills the controls; the page's caption is already in the state.
    void (*init)(HWND page, SettingsPageState& state);
    /// A command from one of the page's controls.
    void (*command)(HWND page, SettingsPageState& state, int controlId);
    /// Reads the controls into the working copy; false keeps the sheet open on
    /// the page (the handler has shown why).
    bool (*apply)(HWND page, SettingsPageState& state);
    /// The sheet is being cancelled.
    void (*cancel)(HWND page, SettingsPageState& state);
    /// A notification from one of the page's controls; true when handled.
    bool (*notify)(HWND page, SettingsPageState& state, NMHDR& header);
};

extern const SettingsPageHandlers kOperationPage;
extern const SettingsPageHandlers kOtherSettingsPage;
extern const SettingsPageHandlers kAcknowledgementsPage;
extern const SettingsPageHandlers kWhiteListPage;
extern const SettingsPageHandlers kOkWordPage;
extern const SettingsPageHandlers kNgWordPage;

/// Shows the sheet with real windows: the runner the Windows build installs.
int RunWin32SettingsSheet(SettingsSheetContext& context, ui::WindowHandle parent);
