#pragma once

#include <windows.h>

namespace ui {

/// Moves `window`, keeping its size, its z-order and the active window, so that
/// it is centred over `reference` (both in screen coordinates; halves are
/// integer divisions).
void CenterOverWindow(HWND reference, HWND window);

namespace detail {

/// The top-left corner that centres a `window` rectangle over `reference`.
POINT CenteredOrigin(const RECT& reference, const RECT& window);

}  // namespace detail

}  // namespace ui
