/*
 * Finds the dialogs and menus of its own process by enumerating top-level windows, reads them with
 * window messages and answers them as a user would. Reads and tree work are sent, so they return
 * once the window's thread has answered; button presses and closing are posted, so the caller goes
 * on at once. Waiting is polling through WaitUntil, whether for a dialog or for a screenshot file.
 * Tree items are addressed by the texts on the way from the root, and parents are opened before
 * their children are looked up.
 */
#include "win32/WindowWatcher.h"

#include <algorithm>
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

// A window can vanish during the enumeration; `process` then stays 0, which matches no running
// program of ours.
bool IsOwnVisible(HWND window, const char* className) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process == GetCurrentProcessId() && ClassName(window) == className && IsWindowVisible(window);
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

BOOL CALLBACK CollectOwnDialog(HWND window, LPARAM list) {
    if (IsOwnVisible(window, "#32770")) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

BOOL CALLBACK CountOwnMenu(HWND window, LPARAM counter) {
    if (IsOwnVisible(window, "#32768")) ++*reinterpret_cast<int*>(counter);
    return TRUE;
}

}  // namespace

std::vector<HWND> OwnDialogs() {
    std::vector<HWND> found;
    // EnumWindows returns after its last callback, so passing the address of a local is sound.
    EnumWindows(CollectOwnDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

int VisibleMenus() {
    int count = 0;
    EnumWindows(CountOwnMenu, reinterpret_cast<LPARAM>(&count));
    return count;
}

// The condition is tested before the clock, so a timeout of 0 still gives it one try, and a state
// reached during the last sleep still counts. The condition's own running time is not bounded.
bool WaitUntil(const char* what, const std::function<bool()>& condition, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        if (condition()) return true;
        if (GetTickCount64() >= deadline) {
            std::fprintf(stderr, "watch: gave up after %lu ms waiting for %s\n", static_cast<unsigned long>(timeoutMs),
                         what);
            std::fflush(stderr);
            return false;
        }
        // No messages are handled during this sleep, so the awaited window must belong to another
        // thread.
        Sleep(20);
    }
}

// Text beyond 1023 characters is cut off, and a window that does not answer gives an empty string.
std::string WindowText(HWND window) {
    char text[1024] = "";
    // WM_GETTEXT reaches a window of another thread; GetWindowText would not
    // for a control.
    SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

HWND WaitForDialog(const std::string& caption, DWORD timeoutMs) {
    HWND found = nullptr;
    const std::string what = "the dialog \"" + caption + "\"";
    WaitUntil(
        what.c_str(),
        [&] {
            for (HWND dialog : OwnDialogs()) {
                // The loop runs on after a match, so of two dialogs with the same caption the
                // lower one is returned.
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
        // The type bits mean something else in other classes (3 is SS_ICON here but
        // BS_AUTOCHECKBOX for a button), hence the class test beside it.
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

// Posted because the handler may open another modal dialog, and a sent message would hold the
// caller until that one ended.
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
    // The wait below ends as soon as the file exists, so a picture left from an earlier run would
    // end it at once.
    DeleteFileA((base + ".png").c_str());
    // A window shown a moment ago may not have painted yet (under the
    // emulated 32-bit Wine, a tab strip takes its time): each paints now,
    // and Wine's X windows are given a moment to reach the display.
    for (HWND dialog : OwnDialogs()) RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Sleep(300);
    // The request is an empty file whose appearance is the signal, so it comes after the painting.
    if (std::FILE* request = std::fopen((base + ".request").c_str(), "wb")) {
        std::fclose(request);
    } else {
        return false;
    }
    const std::string what = "the screenshot " + base + ".png";
    return WaitUntil(what.c_str(), [&] { return FileExists(base + ".png"); });
}

namespace {

std::string TreeItemText(HWND tree, HTREEITEM item) {
    char text[260] = "";
    TVITEMA query = {};
    query.mask = TVIF_TEXT;
    query.hItem = item;
    query.pszText = text;
    query.cchTextMax = sizeof text;
    SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&query));
    return text;
}

HTREEITEM NextTreeItem(HWND tree, HTREEITEM item, UINT relation) {
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

// A null `parent` means the top level. Siblings are gathered before sorting, and equal texts keep
// their tree order. A selected "Docs" at depth 2 becomes four spaces, then "Docs *".
void TreeLevelText(HWND tree, HTREEITEM parent, HTREEITEM selected, int depth, std::string& out) {
    std::vector<std::pair<std::string, HTREEITEM>> children;
    for (HTREEITEM child = NextTreeItem(tree, parent, parent ? TVGN_CHILD : TVGN_ROOT); child;
         child = NextTreeItem(tree, child, TVGN_NEXT)) {
        children.emplace_back(TreeItemText(tree, child), child);
    }
    std::stable_sort(children.begin(), children.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [text, child] : children) {
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + text + (child == selected ? " *" : "") + "\n";
        TreeLevelText(tree, child, selected, depth + 1, out);
    }
}

void SelectTreeItem(HWND tree, HTREEITEM item) {
    SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}

}  // namespace

std::string TreeText(HWND tree) {
    std::string out;
    TreeLevelText(tree, nullptr, NextTreeItem(tree, nullptr, TVGN_CARET), 0, out);
    return out;
}

// Texts must match exactly, the first of equal siblings wins, and an empty path gives null.
// Nothing is opened here, so children a parent adds on expanding are not found before that.
HTREEITEM FindTreeItem(HWND tree, const std::vector<std::string>& path) {
    HTREEITEM item = nullptr;
    for (const std::string& text : path) {
        HTREEITEM child = NextTreeItem(tree, item, item ? TVGN_CHILD : TVGN_ROOT);
        while (child && TreeItemText(tree, child) != text) child = NextTreeItem(tree, child, TVGN_NEXT);
        if (!child) return nullptr;
        item = child;
    }
    return item;
}

void ExpandTreeItem(HWND tree, HTREEITEM item) {
    // The right arrow opens a closed item but moves to the first child of an open one, so the item
    // is closed first. It is then selected because the key acts on the selected item.
    SendMessageA(tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(item));
    SelectTreeItem(tree, item);
    SendMessageA(tree, WM_KEYDOWN, VK_RIGHT, 0);
    SendMessageA(tree, WM_KEYUP, VK_RIGHT, 0);
}

HTREEITEM PickTreeItem(HWND tree, const std::vector<std::string>& path) {
    // For A, B, C this opens A, then B under A, and leaves C to be selected below. The search
    // restarts from the root each time, since opening an item may have changed what lies under it.
    for (std::size_t length = 1; length < path.size(); ++length) {
        HTREEITEM on = FindTreeItem(tree, std::vector<std::string>(path.begin(), path.begin() + length));
        if (!on) return nullptr;
        ExpandTreeItem(tree, on);
    }
    HTREEITEM item = FindTreeItem(tree, path);
    if (item) SelectTreeItem(tree, item);
    return item;
}

}  // namespace watch
