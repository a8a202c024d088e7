// The acknowledgements page: a read-only text; nothing to apply.

#include "settings/win32/SettingsPages.h"

#include "LoadMessage.h"
#include "resources/ResourceIds.h"
#include "settings/win32/PageControls.h"

namespace {

void Init(HWND page, SettingsPageState&) {
    page_controls::SetText(page, IDC_ACKNOWLEDGEMENTS_TEXT, LoadMessage(IDS_ACKNOWLEDGEMENTS));
}

}  // namespace

const SettingsPageHandlers kAcknowledgementsPage = {IDD_ACKNOWLEDGEMENTS_PAGE,
                                                    &SettingsSheetContext::acknowledgementsPage, Init, nullptr,
                                                    nullptr, nullptr, nullptr};
