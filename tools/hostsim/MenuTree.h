#pragma once

#include "host/HostMenu.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// The stand-in host's context menu as plain data: its own items, and what the
// plug-in inserts through the HostMenu contract outside Windows. The host
// makes, owns and frees every menu and item; on Windows the tree is copied
// into a system menu and read back (win32/SystemMenu.cpp).
namespace hostsim {

class MenuTree;

struct MenuItem {
    enum class Kind { Command, Separator, Popup };

    Kind kind = Kind::Command;
    std::string text;
    /// The command the item sends (Command items).
    unsigned commandId = 0;
    /// The submenu (Popup items).
    std::unique_ptr<MenuTree> popup;
};

class MenuTree final : public HostMenu {
public:
    std::vector<MenuItem> items;

    void InsertSeparator(int position) override {
        MenuItem item;
        item.kind = MenuItem::Kind::Separator;
        Insert(position, std::move(item));
    }

    void InsertCommand(int position, unsigned commandId, const char* text) override {
        MenuItem item;
        item.commandId = commandId;
        item.text = text;
        Insert(position, std::move(item));
    }

    MenuTree* InsertPopup(int position, const char* text) override {
        MenuItem item;
        item.kind = MenuItem::Kind::Popup;
        item.text = text;
        item.popup = std::make_unique<MenuTree>();
        MenuTree* popup = item.popup.get();
        Insert(position, std::move(item));
        return popup;
    }

private:
    void Insert(int position, MenuItem item) {
        if (position < 0 || static_cast<std::size_t>(position) >= items.size()) {
            items.push_back(std::move(item));
        } else {
            items.insert(items.begin() + position, std::move(item));
        }
    }
};

}  // namespace hostsim
