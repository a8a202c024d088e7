#include "ui/win32/Win32UserInterface.h"

#include "ui/win32/MessagePump.h"
#include "ui/win32/Win32ProgressDialog.h"

#include <windows.h>

namespace ui {

namespace {

UINT IconFlag(Icon icon) {
    switch (icon) {
        case Icon::Information: return MB_ICONINFORMATION;
        case Icon::Warning: return MB_ICONWARNING;
        case Icon::Error: return MB_ICONERROR;
        case Icon::Question: return MB_ICONQUESTION;
        case Icon::None: break;
    }
    return 0;
}

UINT ButtonsFlag(Buttons buttons) {
    switch (buttons) {
        case Buttons::OkCancel: return MB_OKCANCEL;
        case Buttons::YesNo: return MB_YESNO;
        case Buttons::YesNoCancel: return MB_YESNOCANCEL;
        case Buttons::Ok: break;
    }
    return MB_OK;
}

Answer AnswerOf(int result) {
    switch (result) {
        case IDOK: return Answer::Ok;
        case IDYES: return Answer::Yes;
        case IDNO: return Answer::No;
        default: return Answer::Cancel;
    }
}

HWND Window(WindowHandle window) { return static_cast<HWND>(window); }
HMENU Menu(MenuHandle menu) { return static_cast<HMENU>(menu); }

// InsertMenu by position appends for any position past the end, -1 included.
UINT MenuPosition(int position) { return position < 0 ? static_cast<UINT>(-1) : static_cast<UINT>(position); }

}  // namespace

Answer Win32UserInterface::ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                                          Icon icon, Buttons buttons) {
    return AnswerOf(MessageBoxA(Window(owner), text.c_str(), caption.c_str(), IconFlag(icon) | ButtonsFlag(buttons)));
}

std::unique_ptr<ProgressDialog> Win32UserInterface::OpenProgressDialog(WindowHandle hostMainWindow,
                                                                       const std::string& caption, int total) {
    return OpenWin32ProgressDialog(Window(hostMainWindow), caption, total);
}

void Win32UserInterface::EnableWindow(WindowHandle window, bool enable) {
    ::EnableWindow(Window(window), enable ? TRUE : FALSE);
}

void Win32UserInterface::PumpMessages() { PumpThreadMessages(); }

void Win32UserInterface::ShowWaitCursor(bool wait) {
    if (wait == m_waiting) return;
    m_waiting = wait;
    if (wait) {
        m_cursorBeforeWait = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    } else {
        SetCursor(static_cast<HCURSOR>(m_cursorBeforeWait));
    }
}

MenuHandle Win32UserInterface::CreatePopupMenu() { return ::CreatePopupMenu(); }

void Win32UserInterface::InsertSeparator(MenuHandle menu, int position) {
    InsertMenuA(Menu(menu), MenuPosition(position), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}

void Win32UserInterface::InsertPopup(MenuHandle menu, int position, MenuHandle popup, const std::string& text) {
    InsertMenuA(Menu(menu), MenuPosition(position), MF_BYPOSITION | MF_POPUP | MF_STRING,
                reinterpret_cast<UINT_PTR>(popup), text.c_str());
}

void Win32UserInterface::AppendItem(MenuHandle menu, unsigned commandId, const std::string& text) {
    InsertMenuA(Menu(menu), MenuPosition(-1), MF_BYPOSITION | MF_STRING, commandId, text.c_str());
}

void Win32UserInterface::AppendSeparator(MenuHandle menu) { InsertSeparator(menu, -1); }

void InstallWin32UserInterface() {
    static Win32UserInterface userInterface;
    Install(&userInterface);
}

}  // namespace ui
