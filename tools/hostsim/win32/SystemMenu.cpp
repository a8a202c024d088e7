// The context menu as a real menu: the host's items go into an HMENU, the
// plug-in adds its own with the system's menu functions, and what it holds
// afterwards is read back for printing and for choosing a command.

#include "HostState.h"
#include "HostWindow.h"

#include "MenuTree.h"

#include <windows.h>

namespace hostsim {

namespace {

void Fill(HMENU handle, const MenuTree& menu) {
    for (const MenuItem& item : menu.items) {
        switch (item.kind) {
            case MenuItem::Kind::Separator:
                AppendMenuA(handle, MF_SEPARATOR, 0, nullptr);
                break;
            case MenuItem::Kind::Command:
                AppendMenuA(handle, MF_STRING, item.commandId, item.text.c_str());
                break;
            case MenuItem::Kind::Popup: {
                HMENU popup = CreatePopupMenu();
                if (item.popup) Fill(popup, *item.popup);
                AppendMenuA(handle, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), item.text.c_str());
                break;
            }
        }
    }
}

// Into `menu`, which is empty.
void ReadBack(HMENU handle, MenuTree& menu) {
    const int count = GetMenuItemCount(handle);
    for (int i = 0; i < count; ++i) {
        char text[512] = "";
        GetMenuStringA(handle, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        if (HMENU popup = GetSubMenu(handle, i)) {
            ReadBack(popup, *menu.InsertPopup(-1, text));
        } else if (GetMenuState(handle, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) {
            menu.InsertSeparator(-1);
        } else {
            menu.InsertCommand(-1, GetMenuItemID(handle, i), text);
        }
    }
}

}  // namespace

int WithSystemMenu(MenuTree& menu, const std::function<int(void* handle)>& init) {
    HMENU handle = CreatePopupMenu();
    Fill(handle, menu);
    const int result = init(handle);
    menu.items.clear();
    ReadBack(handle, menu);
    if (WatcherShowsMenu()) {
        // Beside the main window: without a window manager Wine keeps the
        // active main window's X window above the menu's.
        HWND main = static_cast<HWND>(Host().mainWindow);
        RECT rect;
        GetWindowRect(main, &rect);
        SetForegroundWindow(main);
        TrackPopupMenu(handle, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, rect.right + 4, rect.top + 40, 0, main,
                       nullptr);
    }
    DestroyMenu(handle);
    return result;
}

}  // namespace hostsim
