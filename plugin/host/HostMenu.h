#pragma once

// The host's context menu as the plug-in sees it where there are no system
// menus (the Linux build): the menu handle the host passes to BKC_OnMenuInit
// points to a HostMenu. The host implements it, owns every menu and item,
// and frees them itself; the plug-in only asks it to insert, and never keeps
// nor deletes what it is given. Texts are code page 932 and are copied
// before a call returns. On Windows the handle is the system's HMENU.
class HostMenu {
public:
    /// Inserts a separator before the item at `position`; a negative position,
    /// or one at or past the end, appends.
    virtual void InsertSeparator(int position) = 0;

    /// Inserts an item that sends `commandId`, placed as InsertSeparator places.
    virtual void InsertCommand(int position, unsigned commandId, const char* text) = 0;

    /// Inserts an empty submenu showing `text`, placed as InsertSeparator
    /// places, and returns it: it lives as long as this menu.
    virtual HostMenu* InsertPopup(int position, const char* text) = 0;

protected:
    ~HostMenu() = default;
};
