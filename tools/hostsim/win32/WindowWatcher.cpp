#include "win32/WindowWatcher.h"

#include <cstdio>
#include <cstdlib>

namespace watch {

namespace {

// The message box's text control (Windows and Wine give it this id; the icon
// control's id differs between them, so it is found by its style).
constexpr int kMessageBoxTextId = 0xFFFF;

std::string ClassName(HWND window) {
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

bool IsOwnDialog(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process == GetCurrentProcessId() && ClassName(window) == "#32770" && IsWindowVisible(window);
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

std::vector<HWND> OwnDialogs() {
    std::vector<HWND> found;
    EnumWindows(
        [](HWND window, LPARAM list) -> BOOL {
            if (IsOwnDialog(window)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        if (condition()) return true;
        if (GetTickCount64() >= deadline) return false;
        Sleep(20);
    }
}

std::string WindowText(HWND window) {
    char text[1024] = "";
    // WM_GETTEXT reaches a window of another thread; GetWindowText would not
    // for a control.
    SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

HWND WaitForDialog(const std::string& caption, DWORD timeoutMs) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND dialog : OwnDialogs()) {
                if (WindowText(dialog) == caption) found = dialog;
            }
            return found != nullptr;
        },
        timeoutMs);
    return found;
}

MessageBoxInfo ReadMessageBox(HWND box) {
    MessageBoxInfo info;
    info.caption = WindowText(box);
    info.text = WindowText(GetDlgItem(box, kMessageBoxTextId));
    info.owner = GetWindow(box, GW_OWNER);
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const bool isIcon = (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
        if (ClassName(child) == "Static" && isIcon && IsWindowVisible(child)) {
            info.icon = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
        }
        if (ClassName(child) == "Button" && IsWindowVisible(child)) {
            info.buttons.push_back({GetDlgCtrlID(child), WindowText(child)});
        }
    }
    return info;
}

void PressButton(HWND dialog, int buttonId) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, buttonId)));
}

void PressCloseBox(HWND window) { PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0); }

void DismissAllDialogs() {
    for (HWND dialog : OwnDialogs()) PostMessageA(dialog, WM_CLOSE, 0, 0);
}

bool TakeScreenshot(const std::string& name) {
    const char* folder = std::getenv("TOLVANE_UI_SHOTS");
    if (!folder || !*folder) return false;
    const std::string base = std::string(folder) + "\\" + name;
    DeleteFileA((base + ".png").c_str());
    if (std::FILE* request = std::fopen((base + ".request").c_str(), "wb")) {
        std::fclose(request);
    } else {
        return false;
    }
    return WaitUntil([&] { return FileExists(base + ".png"); });
}

}  // namespace watch
