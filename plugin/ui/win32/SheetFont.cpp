#include "ui/win32/SheetFont.h"

#include "ui/DialogTemplateFont.h"
#include "ui/win32/DialogModule.h"

namespace ui {

namespace {

// The pages' font, for the callback, which is given no data of its own.
dialog_template::Font g_pagesFont;
bool g_pagesFontKnown = false;

// The sheet's template is the system's own and well formed; the bound only
// stops a walk through one that is not.
constexpr std::size_t kSheetTemplateBound = 0x10000;

int CALLBACK SheetCallback(HWND, UINT message, LPARAM lParam) {
    // The sheet sets its caption from the header once it exists, so the
    // template's own title may give up its room to a longer face name.
    if (message == PSCB_PRECREATE && g_pagesFontKnown && lParam) {
        try {
            dialog_template::WriteFont(reinterpret_cast<std::uint8_t*>(lParam), kSheetTemplateBound, g_pagesFont,
                                       true);
        } catch (...) {
            // Out of memory: the sheet keeps its own font.
        }
    }
    return 0;
}

}  // namespace

void GiveSheetThePagesFont(PROPSHEETHEADERA& header, int pageTemplateId) {
    g_pagesFontKnown = false;
    HMODULE module = DialogTemplateModule(pageTemplateId);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(pageTemplateId), RT_DIALOG);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return;
    g_pagesFontKnown = dialog_template::ReadFont(static_cast<const std::uint8_t*>(bytes),
                                                 SizeofResource(module, found), g_pagesFont);
    if (!g_pagesFontKnown) return;
    header.dwFlags |= PSH_USECALLBACK;
    header.pfnCallback = SheetCallback;
}

}  // namespace ui
