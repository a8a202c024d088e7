// The settings sheet as a modal property sheet: one object per page, each
// carried to its window in the page's creation data.

#include "settings/win32/SettingsSheetWin32.h"

#include "LoadMessage.h"
#include "ResourceModule.h"
#include "platform/Module.h"
#include "resources/ResourceIds.h"
#include "ui/win32/Controls.h"
#include "ui/win32/SheetFont.h"
#include "ui/win32/Win32UserInterface.h"

#include <commctrl.h>

#include <vector>

// Builds the settings sheet from its page objects, runs it and returns its result. As each page's
// window is set up, the caption is stored in the page state before Open runs, because the pages'
// click handlers pass that caption on to the core. The page objects, the sheet page array and the
// caption string are locals of the runner, which works because the sheet is modal and
// PropertySheetA returns only after it has closed.
bool SettingsPage::OnInit() {
    m_state.caption = ui::controls::Caption(Window());
    Open();
    return true;
}

int RunWin32SettingsSheet(SettingsSheetContext& context, ui::WindowHandle parent) {
    INITCOMMONCONTROLSEX controls = {sizeof controls,
                                     ICC_TAB_CLASSES | ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES};
    // Must come before the sheet is created: a dialog whose template names an unregistered control
    // class, such as the list view, cannot be created.
    InitCommonControlsEx(&controls);

    // In tab order.
    std::unique_ptr<SettingsPage> pages[] = {
        MakeOperationPage(context.operationPage), MakeOtherSettingsPage(context.otherSettingsPage),
        MakeWhiteListPage(context.whiteListPage), MakeOkWordPage(context.okWordPage),
        MakeNgWordPage(context.ngWordPage),       MakeAcknowledgementsPage(context.acknowledgementsPage)};
    std::vector<PROPSHEETPAGEA> sheetPages;
    for (const auto& page : pages) sheetPages.push_back(page->Sheet(page->TemplateId()));

    std::string version;
    platform::ReadVersionValue(g_ownModule, "ProductVersion", version);
    const std::string caption = LoadMessage(IDS_SETTINGS_CAPTION, version.c_str());

    PROPSHEETHEADERA header = {};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_NOCONTEXTHELP;
    header.hwndParent = static_cast<HWND>(parent);
    header.hInstance = static_cast<HINSTANCE>(g_ownModule);
    header.pszCaption = caption.c_str();
    header.nPages = static_cast<UINT>(sheetPages.size());
    header.nStartPage = 0;
    header.ppsp = sheetPages.data();
    // Takes the header once it is filled in, and the first page's template as the source of the
    // font.
    ui::GiveSheetThePagesFont(header, pages[0]->TemplateId());
    return static_cast<int>(PropertySheetA(&header));
}

int ui::Win32UserInterface::RunSettingsSheet(SettingsSheetContext& context, WindowHandle parent) {
    return RunWin32SettingsSheet(context, parent);
}
