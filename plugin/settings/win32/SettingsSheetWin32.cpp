// The settings sheet as a modal property sheet. Each page's dialog procedure
// finds its handlers by the page's index, given in the page's creation data,
// and its state through g_settingsSheet; everything that is logic lives in
// the core behind the handlers.

#include "settings/win32/SettingsPages.h"

#include "Guarded.h"
#include "LoadMessage.h"
#include "ResourceModule.h"
#include "platform/Module.h"
#include "resources/ResourceIds.h"
#include "settings/win32/PageControls.h"
#include "ui/win32/DialogModule.h"

#include <commctrl.h>

#include <iterator>

namespace {

/// The pages in tab order.
const SettingsPageHandlers* const kPages[] = {&kOperationPage, &kOtherSettingsPage, &kWhiteListPage,
                                              &kOkWordPage,    &kNgWordPage,        &kAcknowledgementsPage};

const SettingsPageHandlers* PageOf(HWND page) {
    const LONG_PTR index = GetWindowLongPtrA(page, GWLP_USERDATA);
    if (index < 1 || index > static_cast<LONG_PTR>(std::size(kPages))) return nullptr;
    return kPages[index - 1];
}

INT_PTR HandlePageMessage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // The index is stored one up, so that 0 means "not initialised".
        const auto* sheetPage = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
        SetWindowLongPtrA(page, GWLP_USERDATA, sheetPage->lParam + 1);
    }
    const SettingsPageHandlers* handlers = PageOf(page);
    if (!handlers || !g_settingsSheet) return FALSE;
    SettingsPageState& state = g_settingsSheet->*(handlers->state);

    switch (message) {
        case WM_INITDIALOG:
            state.caption = page_controls::Caption(page);
            if (handlers->init) handlers->init(page, state);
            return TRUE;
        case WM_COMMAND:
            if (handlers->command) handlers->command(page, state, LOWORD(wParam));
            return TRUE;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->code == PSN_APPLY) {
                const bool valid = !handlers->apply || handlers->apply(page, state);
                SetWindowLongPtrA(page, DWLP_MSGRESULT, valid ? PSNRET_NOERROR : PSNRET_INVALID);
                return TRUE;
            }
            if (header->code == PSN_RESET) {
                if (handlers->cancel) handlers->cancel(page, state);
                return TRUE;
            }
            return handlers->notify && handlers->notify(page, state, *reinterpret_cast<NMHDR*>(lParam));
        }
        default:
            return FALSE;
    }
}

INT_PTR CALLBACK SettingsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return Guarded<INT_PTR>("SettingsPageProc()", FALSE,
                            [&] { return HandlePageMessage(page, message, wParam, lParam); });
}

}  // namespace

int RunWin32SettingsSheet(SettingsSheetContext&, ui::WindowHandle parent) {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_TAB_CLASSES | ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);

    PROPSHEETPAGEA pages[std::size(kPages)] = {};
    for (std::size_t i = 0; i < std::size(kPages); ++i) {
        const int templateId = kPages[i]->templateId;
        pages[i].dwSize = sizeof pages[i];
        pages[i].dwFlags = PSP_DEFAULT;
        pages[i].hInstance = DialogTemplateModule(templateId);
        pages[i].pszTemplate = MAKEINTRESOURCEA(templateId);
        pages[i].pfnDlgProc = SettingsPageProc;
        pages[i].lParam = static_cast<LPARAM>(i);
    }

    std::string version;
    platform::ReadVersionValue(g_ownModule, "ProductVersion", version);
    const std::string caption = LoadMessage(IDS_SETTINGS_CAPTION, version.c_str());

    PROPSHEETHEADERA header = {};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_NOCONTEXTHELP;
    header.hwndParent = static_cast<HWND>(parent);
    header.hInstance = static_cast<HINSTANCE>(g_ownModule);
    header.pszCaption = caption.c_str();
    header.nPages = std::size(kPages);
    header.nStartPage = 0;
    header.ppsp = pages;
    return static_cast<int>(PropertySheetA(&header));
}
