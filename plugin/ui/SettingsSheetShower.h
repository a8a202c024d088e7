#pragma once

#include "ui/Handles.h"

// The settings sheet and its pages are built above the seam (settings/); the
// seam only shows the sheet and carries its context through, unopened.
struct SettingsSheetContext;

namespace ui {

class SettingsSheetShower {
public:
    virtual ~SettingsSheetShower() = default;

    /// Shows the sheet over `parent` and lets the pages edit the context's
    /// working copy: a positive value when the user closed it with OK, 0 for
    /// Cancel, -1 when it cannot be shown.
    virtual int RunSettingsSheet(SettingsSheetContext& context, WindowHandle parent) = 0;
};

}  // namespace ui
