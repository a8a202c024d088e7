// The context menu as a real menu: the host's items go into an HMENU, the
// plug-in adds its own with the system's menu functions, and what it holds
// afterwards is read back for printing and for choosing a command.

#include "HostWindow.h"

#include "ui/MenuModel.h"

#include <windows.h>

namespace hostsim {

namespace {

void Fill(HMENU handle, const ui::Menu& menu) {
    for (const ui::MenuItem& item : menu.items) {
        switch (item.kind) {
            case ui::MenuItem::Kind::Separator:
                AppendMenuA(handle, MF_SEPARATOR, 0, nullptr);
                break;
            case ui::MenuItem::Kind::Command:
                AppendMenuA(handle, MF_STRING, item.commandId, item.text.c_str());
                break;
            case ui::MenuItem::Kind::Popup: {
                HMENU popup = CreatePopupMenu();
                if (item.popup) Fill(popup, *item.popup);
                AppendMenuA(handle, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), item.text.c_str());
                break;
            }
        }
    }
}

ui::Menu ReadBack(HMENU handle) {
    ui::Menu menu;
    const int count = GetMenuItemCount(handle);
    for (int i = 0; i < count; ++i) {
        char text[512] = "";
        GetMenuStringA(handle, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        if (HMENU popup = GetSubMenu(handle, i)) {
            menu.Insert(-1, ui::Menu::Popup(new ui::Menu(ReadBack(popup)), text));
        } else if (GetMenuState(handle, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) {
            menu.Insert(-1, ui::Menu::Separator());
        } else {
            menu.Insert(-1, ui::Menu::Command(GetMenuItemID(handle, i), text));
        }
    }
    return menu;
}

}  // namespace

int WithSystemMenu(ui::Menu& menu, const std::function<int(void* handle)>& init) {
    HMENU handle = CreatePopupMenu();
    Fill(handle, menu);
    const int result = init(handle);
    menu = ReadBack(handle);
    if (WatcherShowsMenu()) {
        // Beside the main window: without a window manager Wine keeps the
        // active main window's X window above the menu's.
        HWND main = static_cast<HWND>(MainWindow());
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
