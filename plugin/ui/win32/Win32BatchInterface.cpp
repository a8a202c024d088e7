/*
 * Carries the user interface calls that accompany long work: the progress dialog, enabling
 * windows, pumping messages and the wait cursor.
 */
#include "ui/win32/Win32UserInterface.h"

#include "ui/win32/MessagePump.h"
#include "ui/win32/Win32ProgressDialog.h"

#include <windows.h>

namespace ui {

std::unique_ptr<ProgressDialog> Win32UserInterface::OpenProgressDialog(WindowHandle hostMainWindow,
                                                                       const std::string& caption, int percent,
                                                                       const std::string& text) {
    return OpenWin32ProgressDialog(static_cast<HWND>(hostMainWindow), caption, percent, text);
}

void Win32UserInterface::EnableWindow(WindowHandle window, bool enable) {
    ::EnableWindow(static_cast<HWND>(window), enable ? TRUE : FALSE);
}

void Win32UserInterface::PumpMessages() { PumpThreadMessages(); }

// Acts only on a change, so a repeated true cannot overwrite the saved cursor with the wait
// cursor. Calls are not counted: after true, true, false the earlier cursor is back.
void Win32UserInterface::ShowWaitCursor(bool wait) {
    if (wait == m_waiting) return;
    m_waiting = wait;
    if (wait) {
        m_cursorBeforeWait = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    } else {
        SetCursor(static_cast<HCURSOR>(m_cursorBeforeWait));
    }
}

void InstallWin32UserInterface() {
    // Static, so the pointer given to Install outlives this call.
    static Win32UserInterface userInterface;
    Install(&userInterface);
}

}  // namespace ui
