// The acknowledgements page: a read-only text; nothing to apply.

#include "settings/win32/SettingsSheetWin32.h"

#include "LoadMessage.h"
#include "resources/ResourceIds.h"
#include "ui/win32/Controls.h"

namespace {

// Needs no more than the opening hook, since the page has no values to read back.
class AcknowledgementsPage : public SettingsPage {
public:
    explicit AcknowledgementsPage(SettingsPageState& state) : SettingsPage(IDD_ACKNOWLEDGEMENTS_PAGE, state) {}

private:
    // Fills the text here and not in the constructor, as the control has to exist first.
    void Open() override {
        ui::controls::SetText(Window(), IDC_ACKNOWLEDGEMENTS_TEXT, LoadMessage(IDS_ACKNOWLEDGEMENTS));
    }
};

}  // namespace

// Keeps the class private to this file; the caller owns the page.
std::unique_ptr<SettingsPage> MakeAcknowledgementsPage(SettingsPageState& state) {
    return std::make_unique<AcknowledgementsPage>(state);
}
