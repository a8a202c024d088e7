#include "ui/win32/PropertyPage.h"

#include "ui/win32/DialogModule.h"

#include <commctrl.h>

namespace ui {

PROPSHEETPAGEA PropertyPage::Sheet(int templateId) {
    PROPSHEETPAGEA page = {};
    page.dwSize = sizeof page;
    page.dwFlags = PSP_DEFAULT;
    page.hInstance = DialogTemplateModule(templateId);
    page.pszTemplate = MAKEINTRESOURCEA(templateId);
    page.pfnDlgProc = PageProcedure;
    // Cast to Dialog* first, because PageProcedure reads the value back as exactly that type.
    page.lParam = reinterpret_cast<LPARAM>(static_cast<Dialog*>(this));
    return page;
}

bool PropertyPage::OnNotify(NMHDR& header) {
    switch (header.code) {
        case PSN_APPLY:
            SetMessageResult(OnApply() ? PSNRET_NOERROR : PSNRET_INVALID);
            return true;
        case PSN_RESET:
            OnReset();
            return true;
        default:
            return OnPageNotify(header);
    }
}

INT_PTR CALLBACK PropertyPage::PageProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Dialog* created = nullptr;
    if (message == WM_INITDIALOG) {
        created = reinterpret_cast<Dialog*>(reinterpret_cast<const PROPSHEETPAGEA*>(lParam)->lParam);
    }
    return Route(window, message, wParam, lParam, created);
}

}  // namespace ui
