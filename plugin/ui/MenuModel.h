#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// A menu as plain data: what the scripted user interface builds where the
// Windows build calls the system's menu functions. Outside Windows a menu
// handle of the user-interface seam points to a `ui::Menu`, so the stand-in
// host builds its context menu with this header and prints what the plug-in
// put into it. Header only: the stand-in host compiles it too.
namespace ui {

struct Menu;

struct MenuItem {
    enum class Kind { Command, Separator, Popup };

    Kind kind = Kind::Command;
    std::string text;
    /// The command the item sends (Command items).
    unsigned commandId = 0;
    /// The submenu (Popup items).
    std::unique_ptr<Menu> popup;
};

struct Menu {
    std::vector<MenuItem> items;

    /// Inserts before the item at `position`; a negative position, or one
    /// at or past the end, appends.
    void Insert(int position, MenuItem item) {
        if (position < 0 || static_cast<std::size_t>(position) >= items.size()) {
            items.push_back(std::move(item));
        } else {
            items.insert(items.begin() + position, std::move(item));
        }
    }

    static MenuItem Separator() {
        MenuItem item;
        item.kind = MenuItem::Kind::Separator;
        return item;
    }

    static MenuItem Command(unsigned commandId, const std::string& text) {
        MenuItem item;
        item.commandId = commandId;
        item.text = text;
        return item;
    }

    /// An item that owns `popup` from now on.
    static MenuItem Popup(Menu* popup, const std::string& text) {
        MenuItem item;
        item.kind = MenuItem::Kind::Popup;
        item.text = text;
        item.popup.reset(popup);
        return item;
    }
};

}  // namespace ui
