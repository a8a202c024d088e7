#include "ui/win32/CenterOverWindow.h"

namespace ui {

namespace detail {

POINT CenteredOrigin(const RECT& reference, const RECT& window) {
    const LONG referenceWidth = reference.right - reference.left;
    const LONG referenceHeight = reference.bottom - reference.top;
    const LONG width = window.right - window.left;
    const LONG height = window.bottom - window.top;
    POINT origin;
    // A reference from 100 to 500 and a width of 200 give 100 + 200 - 100 = 200. A window wider
    // than the reference sticks out on both sides.
    origin.x = reference.left + referenceWidth / 2 - width / 2;
    origin.y = reference.top + referenceHeight / 2 - height / 2;
    return origin;
}

}  // namespace detail

void CenterOverWindow(HWND reference, HWND window) {
    RECT referenceRect;
    RECT windowRect;
    // If either rectangle is unavailable, as for a null reference, the window stays put.
    if (!GetWindowRect(reference, &referenceRect) || !GetWindowRect(window, &windowRect)) return;
    const POINT origin = detail::CenteredOrigin(referenceRect, windowRect);
    SetWindowPos(window, nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace ui
