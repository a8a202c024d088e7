/*
 * Makes the host's main window and runs a verb from its message loop, on the thread that calls
 * RunFromMessageLoop. That function posts a pointer to the work; the window procedure runs it,
 * stores the result and posts the quit message that ends the loop. ForegroundAfterCommand pumps
 * messages for a short time and then tells which window is in front.
 */
#include "HostWindow.h"

#include "HostState.h"

#include <windows.h>

namespace hostsim {

namespace {

const char kMainWindowClass[] = "HostsimMainWindow";
constexpr UINT kRunWork = WM_APP + 1;

// Lives on the stack of RunFromMessageLoop, so the posted pointer is good only while that function
// is in its loop.
struct PendingWork {
    const std::function<int()>* work;
    int result;
};

LRESULT CALLBACK MainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRunWork) {
        auto* pending = reinterpret_cast<PendingWork*>(lParam);
        pending->result = (*pending->work)();
        PostQuitMessage(0);
        return 0;
    }
    if (message == WM_CLOSE) return 0;  // the host closes when its verb is done
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void* CreateMainWindow() {
    // A static local is initialised once, so later calls return the same window and the class is
    // registered a single time.
    static HWND window = [] {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = MainWindowProcedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        windowClass.lpszClassName = kMainWindowClass;
        RegisterClassA(&windowClass);
        HWND created = CreateWindowExA(0, kMainWindowClass, "hostsim", WS_OVERLAPPEDWINDOW, 80, 60, 720, 520, nullptr,
                                       nullptr, windowClass.hInstance, nullptr);
        ShowWindow(created, SW_SHOWNORMAL);
        UpdateWindow(created);
        return created;
    }();
    return window;
}

std::string ForegroundAfterCommand() {
    const HWND main = static_cast<HWND>(Host().mainWindow);
    if (!IsWindow(main)) return std::string();
    constexpr DWORD kSettleMs = 500;
    const DWORD start = GetTickCount();
    MSG message;
    bool quit = false;
    // The unsigned subtraction gives the right elapsed time even when the tick count wraps past 0
    // in between.
    while (!quit && GetTickCount() - start < kSettleMs) {
        while (!quit && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                // The loop that runs the command ends on it: it is posted again.
                PostQuitMessage(static_cast<int>(message.wParam));
                quit = true;
            } else {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
        }
        Sleep(10);
    }
    const HWND foreground = GetForegroundWindow();
    if (!foreground) return "none";
    return foreground == main ? "main" : "other";
}

int RunFromMessageLoop(const std::function<int()>& work) {
    HWND window = static_cast<HWND>(Host().mainWindow);
    // The result starts as 1, so a loop that ends before the work has run reports failure. Without
    // a usable window, or when posting fails, the work is called directly instead.
    PendingWork pending = {&work, 1};
    if (!IsWindow(window) || !PostMessageA(window, kRunWork, 0, reinterpret_cast<LPARAM>(&pending))) return work();
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return pending.result;
}

}  // namespace hostsim
