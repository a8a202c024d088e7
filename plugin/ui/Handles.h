#pragma once

// Windows and menus of the host or of the plug-in pass through the
// user-interface seam as opaque values; core code never includes <windows.h>.
namespace ui {

/// A window of the host or of the plug-in; null for none.
using WindowHandle = void*;

/// A menu of the host or of the plug-in; null for none.
using MenuHandle = void*;

}  // namespace ui
