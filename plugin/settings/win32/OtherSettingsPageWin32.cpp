// The other-settings page's window: moves values between its controls and the core.

#include "settings/win32/SettingsSheetWin32.h"

#include "config/SwitchProfiles.h"
#include "resources/ResourceIds.h"
#include "settings/OtherSettingsPage.h"
#include "settings/UnsureBandSettings.h"
#include "ui/win32/Controls.h"

#include <commctrl.h>

namespace {

using namespace ui::controls;

// Edits three groups of settings on one page: where the menu goes, whether the bsfilter script and
// its Ruby path are used, and the band of unsure mail. The first two travel in
// OtherSettingsControls and the third in UnsureBandControls, each with its own fill, read, trim
// and apply step. The Enable functions grey out fields that the current choices leave without
// effect; Open calls them once and OnClick again after each choice that matters. Edits stay in the
// controls until OnApply passes both structs to the core, the menu and script part first.
constexpr int kMaxMenuPosition = 999;
// Indexed by the placement value, so the order has to follow the values of MenuTop, MenuBottom and
// MenuPosition.
constexpr int kPlacementRadios[] = {IDC_OTHER_MENU_TOP, IDC_OTHER_MENU_BOTTOM, IDC_OTHER_MENU_AT_POSITION};

int SelectedPlacement(HWND page) {
    for (int placement : {MenuTop, MenuBottom, MenuPosition}) {
        if (Checked(page, kPlacementRadios[placement])) return placement;
    }
    // With no radio button checked the placement is taken as the bottom, which keeps the result a
    // valid index into kPlacementRadios.
    return MenuBottom;
}

// The edit field and its spin arrows are switched together, so the arrows cannot change a number
// whose field is disabled.
void EnablePosition(HWND page, int placement) {
    Enable(page, {IDC_OTHER_MENU_POSITION, IDC_OTHER_MENU_POSITION_SPIN}, MenuPositionEnabled(placement));
}

void EnableScript(HWND page, bool useScript) {
    Enable(page, {IDC_OTHER_RUBY_PATH, IDC_OTHER_CHOOSE_RUBY}, useScript);
}

UnsureBandControls ReadUnsureControls(HWND page) {
    UnsureBandControls controls;
    controls.use = Checked(page, IDC_UNSURE_USE);
    controls.lowerBound = Text(page, IDC_UNSURE_LOWER_BOUND);
    // Only the folder button is asked: anything else, even neither button checked, reads as
    // UnsureAddHeader.
    controls.process = Checked(page, IDC_UNSURE_GO_FOLDER) ? UnsureGoFolder : UnsureAddHeader;
    controls.folderDisplayName = Text(page, IDC_UNSURE_FOLDER);
    controls.headerBody = Text(page, IDC_UNSURE_HEADER_BODY);
    return controls;
}

// The bound and the two process buttons depend on the use box alone, while the folder and header
// fields are decided by the core from the whole struct. The struct must therefore hold the current
// use and process values.
void EnableUnsure(HWND page, const UnsureBandControls& controls) {
    Enable(page, {IDC_UNSURE_LOWER_BOUND, IDC_UNSURE_GO_FOLDER, IDC_UNSURE_ADD_HEADER}, controls.use);
    Enable(page, {IDC_UNSURE_FOLDER, IDC_UNSURE_CHOOSE_FOLDER}, UnsureFolderControlsEnabled(controls));
    Enable(page, {IDC_UNSURE_HEADER_BODY}, UnsureHeaderControlsEnabled(controls));
}

OtherSettingsControls ReadControls(HWND page) {
    OtherSettingsControls controls;
    controls.menuPlacement = SelectedPlacement(page);
    // The position stays text here, read even while its field is disabled; the spin range limits
    // the arrows but not what is typed.
    controls.menuPosition = Text(page, IDC_OTHER_MENU_POSITION);
    controls.upperSeparator = Checked(page, IDC_OTHER_UPPER_SEPARATOR);
    controls.lowerSeparator = Checked(page, IDC_OTHER_LOWER_SEPARATOR);
    controls.useBsfilterScript = Checked(page, IDC_OTHER_USE_BSFILTER_SCRIPT);
    controls.rubyPath = Text(page, IDC_OTHER_RUBY_PATH);
    return controls;
}

class OtherSettingsPage : public SettingsPage {
public:
    explicit OtherSettingsPage(SettingsPageState& state) : SettingsPage(IDD_OTHER_SETTINGS_PAGE, state) {}

private:
    void Open() override {
        HWND page = Window();
        const OtherSettingsControls controls = FillOtherSettingsControls(*m_state.copy);
        // Clears every button with an id from the first to the last given, so the three placement
        // ids must lie within that range.
        CheckRadioButton(page, IDC_OTHER_MENU_TOP, IDC_OTHER_MENU_AT_POSITION,
                         kPlacementRadios[controls.menuPlacement]);
        // An up-down control's default range runs from 100 down to 0, so its
        // arrows would count the wrong way.
        SendDlgItemMessageA(page, IDC_OTHER_MENU_POSITION_SPIN, UDM_SETRANGE32, 0, kMaxMenuPosition);
        SetText(page, IDC_OTHER_MENU_POSITION, controls.menuPosition);
        EnablePosition(page, controls.menuPlacement);
        SetChecked(page, IDC_OTHER_UPPER_SEPARATOR, controls.upperSeparator);
        SetChecked(page, IDC_OTHER_LOWER_SEPARATOR, controls.lowerSeparator);
        SetChecked(page, IDC_OTHER_USE_BSFILTER_SCRIPT, controls.useBsfilterScript);
        // Checking a box from code sends no click, so Open sets the enabled state itself, as it
        // does for the position and the unsure fields.
        EnableScript(page, controls.useBsfilterScript);
        SetText(page, IDC_OTHER_RUBY_PATH, controls.rubyPath);

        const UnsureBandControls unsure = FillUnsureBandControls(*m_state.copy);
        SetChecked(page, IDC_UNSURE_USE, unsure.use);
        SetText(page, IDC_UNSURE_LOWER_BOUND, unsure.lowerBound);
        SetText(page, IDC_UNSURE_CUTOFF, unsure.cutoffNote);
        CheckRadioButton(page, IDC_UNSURE_GO_FOLDER, IDC_UNSURE_ADD_HEADER,
                         unsure.process == UnsureGoFolder ? IDC_UNSURE_GO_FOLDER : IDC_UNSURE_ADD_HEADER);
        SetText(page, IDC_UNSURE_FOLDER, unsure.folderDisplayName);
        SetText(page, IDC_UNSURE_HEADER_BODY, unsure.headerBody);
        EnableUnsure(page, unsure);
    }

    void OnClick(int id) override {
        HWND page = Window();
        switch (id) {
            case IDC_OTHER_MENU_TOP:
            case IDC_OTHER_MENU_BOTTOM:
            case IDC_OTHER_MENU_AT_POSITION:
                EnablePosition(page, SelectedPlacement(page));
                break;
            case IDC_OTHER_USE_BSFILTER_SCRIPT:
                EnableScript(page, Checked(page, IDC_OTHER_USE_BSFILTER_SCRIPT));
                break;
            case IDC_UNSURE_USE:
            case IDC_UNSURE_GO_FOLDER:
            case IDC_UNSURE_ADD_HEADER:
                // Reads the buttons again instead of using the id, because the enabled state
                // depends on the use box and the process together. This relies on the clicked
                // button having changed before the click is reported.
                EnableUnsure(page, ReadUnsureControls(page));
                break;
            case IDC_UNSURE_CHOOSE_FOLDER: {
                UnsureBandControls unsure = ReadUnsureControls(page);
                if (ChooseUnsureFolder(unsure, m_state, page)) {
                    SetText(page, IDC_UNSURE_FOLDER, unsure.folderDisplayName);
                }
                break;
            }
            case IDC_OTHER_CHOOSE_RUBY: {
                OtherSettingsControls controls = ReadControls(page);
                ChooseRubyInterpreter(*m_state.userInterface, controls, page);
                // Written back whatever the outcome: if the chooser leaves rubyPath alone, this
                // puts back the text just read.
                SetText(page, IDC_OTHER_RUBY_PATH, controls.rubyPath);
                break;
            }
            default:
                break;
        }
    }

    bool OnApply() override {
        HWND page = Window();
        OtherSettingsControls controls = ReadControls(page);
        TrimOtherSettingsControls(controls);
        SetText(page, IDC_OTHER_MENU_POSITION, controls.menuPosition);
        SetText(page, IDC_OTHER_RUBY_PATH, controls.rubyPath);
        // The unsure fields are trimmed and shown again before either part is applied, so they are
        // tidy even when the menu and script part is refused and ApplyUnsureBand is not reached.
        UnsureBandControls unsure = ReadUnsureControls(page);
        TrimUnsureBandControls(unsure);
        SetText(page, IDC_UNSURE_LOWER_BOUND, unsure.lowerBound);
        SetText(page, IDC_UNSURE_HEADER_BODY, unsure.headerBody);
        // Only the first failing check is shown.
        return ApplyOtherSettingsPage(controls, m_state, page) && ApplyUnsureBand(unsure, m_state, page);
    }
};

}  // namespace

std::unique_ptr<SettingsPage> MakeOtherSettingsPage(SettingsPageState& state) {
    return std::make_unique<OtherSettingsPage>(state);
}
