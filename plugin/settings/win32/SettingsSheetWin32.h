#pragma once

#include "settings/SettingsSheet.h"
#include "ui/win32/PropertyPage.h"

#include <windows.h>

#include <memory>

/// A page of the settings sheet: a property page over its part of the sheet's
/// context. Its caption goes into the state before the page fills its
/// controls; its buttons act on a click (OnClick).
class SettingsPage : public ui::PropertyPage {
public:
    SettingsPage(int templateId, SettingsPageState& state)
        : ui::PropertyPage("SettingsPageProc()"), m_state(state), m_templateId(templateId) {}

    int TemplateId() const { return m_templateId; }

protected:
    /// Fills the controls; the page's caption is already in the state.
    virtual void Open() {}

    SettingsPageState& m_state;

private:
    bool OnInit() final;

    int m_templateId;
};

std::unique_ptr<SettingsPage> MakeOperationPage(SettingsPageState& state);
std::unique_ptr<SettingsPage> MakeOtherSettingsPage(SettingsPageState& state);
std::unique_ptr<SettingsPage> MakeWhiteListPage(SettingsPageState& state);
std::unique_ptr<SettingsPage> MakeOkWordPage(SettingsPageState& state);
std::unique_ptr<SettingsPage> MakeNgWordPage(SettingsPageState& state);
std::unique_ptr<SettingsPage> MakeAcknowledgementsPage(SettingsPageState& state);

/// Shows the sheet with real windows: what the Windows user interface shows
/// it with.
int RunWin32SettingsSheet(SettingsSheetContext& context, ui::WindowHandle parent);
