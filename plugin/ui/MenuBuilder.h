#pragma once

#include "ui/Handles.h"

#include <string>

namespace ui {

/// Builds the plug-in's part of the host's context menu: system menus in the
/// Windows build, the menu contract the stand-in host hands over elsewhere.
class MenuBuilder {
public:
    virtual ~MenuBuilder() = default;

    /// Inserts before the item at `position`; a negative position, or one past
    /// the last item, appends.
    virtual void InsertSeparator(MenuHandle menu, int position) = 0;

    /// Inserts a new, empty submenu showing `text`, placed as InsertSeparator
    /// places, and returns it; it belongs to `menu`.
    virtual MenuHandle InsertPopup(MenuHandle menu, int position, const std::string& text) = 0;

    virtual void AppendItem(MenuHandle menu, unsigned commandId, const std::string& text) = 0;
    virtual void AppendSeparator(MenuHandle menu) = 0;
};

}  // namespace ui
