#pragma once

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

// Finding and reading the dialogs this process shows ("#32770" windows: the
// message boxes and the progress dialog), and answering them by messages.
// Every wait is bounded, and one that gives up says on standard error what it
// waited for.
namespace watch {

/// How long a window is waited for before a check fails.
constexpr DWORD kWindowWaitMs = 10000;

/// The visible dialogs of this process, top first.
std::vector<HWND> OwnDialogs();

/// How many popup menus ("#32768" windows) of this process are shown.
int VisibleMenus();

/// A visible dialog of this process with this caption, waited for up to
/// `timeoutMs`; null when none comes.
HWND WaitForDialog(const std::string& caption, DWORD timeoutMs = kWindowWaitMs);

/// Waits until `condition` holds, up to `timeoutMs`; whether it did. `what`
/// names the awaited state in the line written when the wait gives up.
bool WaitUntil(const char* what, const std::function<bool()>& condition, DWORD timeoutMs = kWindowWaitMs);

std::string WindowText(HWND window);

struct ButtonInfo {
    int id;
    std::string text;
};

/// What a message box shows.
struct MessageBoxInfo {
    std::string caption;
    std::string text;
    HICON icon = nullptr;
    std::vector<ButtonInfo> buttons;
    HWND owner = nullptr;
};

MessageBoxInfo ReadMessageBox(HWND box);

/// Presses a dialog's button as a click does (WM_COMMAND with BN_CLICKED).
void PressButton(HWND dialog, int buttonId);

/// Clicks the close box of a window's caption.
void PressCloseBox(HWND window);

/// Cancels every dialog of this process still shown, so that a failed test
/// does not leave a modal loop waiting for ever.
void DismissAllDialogs();

/// Asks the test script for a screenshot of the whole screen, saved as
/// NAME.png in the folder TOLVANE_UI_SHOTS names, and waits for it; false
/// when no folder is given or no screenshot comes in time. The dialogs of
/// this process are painted first, and windows just shown get time to appear.
bool TakeScreenshot(const std::string& name);

// A tree control of this process (the folder chooser's), read and worked as
// the user does.

/// Every item on a line of its own, indented by two spaces a level, each
/// level sorted by text, the selected item marked with " *".
std::string TreeText(HWND tree);

/// The item reached from the top by these texts; null when there is none.
HTREEITEM FindTreeItem(HWND tree, const std::vector<std::string>& path);

/// Opens the item as the user does with the keyboard, so its parent hears
/// of it (opening by program tells the parent nothing).
void ExpandTreeItem(HWND tree, HTREEITEM item);

/// Selects the item these texts lead to, opening each item on the way;
/// null when the way ends before.
HTREEITEM PickTreeItem(HWND tree, const std::vector<std::string>& path);

}  // namespace watch
