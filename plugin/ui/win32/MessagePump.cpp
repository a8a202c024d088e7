/*
 * Handles the calling thread's waiting messages without waiting for new ones: PeekMessageA returns
 * zero once none is left, which ends the loop.
 */
#include "ui/win32/MessagePump.h"

#include <windows.h>

namespace ui {

void PumpThreadMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

}  // namespace ui
