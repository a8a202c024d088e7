/*
 * Builds menus from opaque handles. Items go in by position, and a negative position means the end
 * of the menu, which is how the two append methods work.
 */
#include "ui/win32/Win32UserInterface.h"

#include <windows.h>

namespace ui {

namespace {

HMENU Menu(MenuHandle menu) { return static_cast<HMENU>(menu); }

// InsertMenu by position appends for any position past the end, -1 included.
UINT MenuPosition(int position) { return position < 0 ? static_cast<UINT>(-1) : static_cast<UINT>(position); }

}  // namespace

void Win32UserInterface::InsertSeparator(MenuHandle menu, int position) {
    InsertMenuA(Menu(menu), MenuPosition(position), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}

// Returns the new submenu for the caller to fill, or null when it cannot be created or inserted.
// Once inserted it belongs to the parent menu and is destroyed with it; before that nothing else
// owns it, hence the DestroyMenu on failure.
MenuHandle Win32UserInterface::InsertPopup(MenuHandle menu, int position, const std::string& text) {
    HMENU popup = ::CreatePopupMenu();
    if (!popup) return nullptr;
    if (!InsertMenuA(Menu(menu), MenuPosition(position), MF_BYPOSITION | MF_POPUP | MF_STRING,
                     reinterpret_cast<UINT_PTR>(popup), text.c_str())) {
        DestroyMenu(popup);
        return nullptr;
    }
    return popup;
}

void Win32UserInterface::AppendItem(MenuHandle menu, unsigned commandId, const std::string& text) {
    InsertMenuA(Menu(menu), MenuPosition(-1), MF_BYPOSITION | MF_STRING, commandId, text.c_str());
}

void Win32UserInterface::AppendSeparator(MenuHandle menu) { InsertSeparator(menu, -1); }

}  // namespace ui
