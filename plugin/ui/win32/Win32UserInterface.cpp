/*
 * Implements the program's user interface on Win32: message boxes, reports, progress, file and
 * folder choosers, menus, and finding and starting other programs. Most methods convert opaque
 * handles and ui types to their Win32 forms, make one system call or pass the work to a dialog's
 * own function, and convert the result back. The wait cursor is the exception that keeps state
 * between calls, in m_waiting and m_cursorBeforeWait. InstallWin32UserInterface registers the
 * single object through which these methods are reached.
 */
#include "ui/win32/Win32UserInterface.h"

#include "ui/win32/FolderChooserDlg.h"
#include "ui/win32/MessagePump.h"
#include "ui/win32/VerdictReportDlg.h"
#include "ui/win32/Win32ProgressDialog.h"

#include <windows.h>
#include <commdlg.h>
#include <shlwapi.h>

#include <vector>

namespace ui {

namespace {

// Icon::None adds no bits, so the box appears without an icon.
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

// Results without a case of their own become Cancel, including the 0 that MessageBoxA returns on
// failure, so a box that could not be shown never counts as consent.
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
    // Icon and button flags occupy separate bit groups of the style value, so they can be combined
    // with OR.
    return AnswerOf(MessageBoxA(Window(owner), text.c_str(), caption.c_str(), IconFlag(icon) | ButtonsFlag(buttons)));
}

void Win32UserInterface::ShowTextReport(WindowHandle owner, const std::string& text, const std::string& caption) {
    VerdictReportDialog(caption, text).Show(Window(owner));
}

std::unique_ptr<ProgressDialog> Win32UserInterface::OpenProgressDialog(WindowHandle hostMainWindow,
                                                                       const std::string& caption, int percent,
                                                                       const std::string& text) {
    return OpenWin32ProgressDialog(Window(hostMainWindow), caption, percent, text);
}

void Win32UserInterface::EnableWindow(WindowHandle window, bool enable) {
    ::EnableWindow(Window(window), enable ? TRUE : FALSE);
}

void Win32UserInterface::PumpMessages() { PumpThreadMessages(); }

// Acts only on a change. Without the first test a second true would save the wait cursor itself as
// the one to restore. Calls are not counted: after true, true, false the earlier cursor is back.
void Win32UserInterface::ShowWaitCursor(bool wait) {
    if (wait == m_waiting) return;
    m_waiting = wait;
    if (wait) {
        m_cursorBeforeWait = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    } else {
        SetCursor(static_cast<HCURSOR>(m_cursorBeforeWait));
    }
}

// Returns the chosen path, or nothing when the dialog is cancelled or fails. The filter is passed
// on without converting separators, so the caller's string must already hold its names and
// patterns divided by NULs.
std::optional<std::string> Win32UserInterface::ChooseFile(const FileDialogRequest& request) {
    // The name field is also where the dialog returns the chosen path.
    std::vector<char> path(1040, '\0');
    // Copies at most 1039 bytes, because std::string::copy writes no terminator and the buffer's
    // last zero must remain.
    request.initialName.copy(path.data(), path.size() - 1);
    // The filter must end with two NULs whatever the caller's text holds.
    const std::string filter = request.filter + std::string(2, '\0');

    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = Window(request.owner);
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    // Null selects the system's default title; an empty string is therefore not passed on.
    dialog.lpstrTitle = request.title.empty() ? nullptr : request.title.c_str();
    dialog.lpstrDefExt = request.defaultExtension.empty() ? nullptr : request.defaultExtension.c_str();
    // The option bits are tested one by one, so their values need not match those of the OFN_
    // flags.
    const unsigned options = request.options;
    if (options & kFileMustExist) dialog.Flags |= OFN_FILEMUSTEXIST;
    if (options & kPathMustExist) dialog.Flags |= OFN_PATHMUSTEXIST;
    if (options & kHideReadOnly) dialog.Flags |= OFN_HIDEREADONLY;
    if (options & kOverwritePrompt) dialog.Flags |= OFN_OVERWRITEPROMPT;
    if (options & kNoReadOnlyReturn) dialog.Flags |= OFN_NOREADONLYRETURN;
    if (options & kNoChangeDir) dialog.Flags |= OFN_NOCHANGEDIR;

    const BOOL chosen = request.save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog);
    // FALSE stands for a cancelled dialog as well as for an error, such as a path too long for the
    // buffer.
    if (!chosen) return std::nullopt;
    return std::string(path.data());
}

// The high bit of GetKeyState means the key is down; the low bit is only the toggle state. The
// answer matches the keyboard messages this thread has already taken from its queue, not the key's
// physical state at this instant.
bool Win32UserInterface::IsCtrlKeyDown() { return (GetKeyState(VK_CONTROL) & 0x8000) != 0; }

// Looks up the executable registered for the "open" verb of `extension`, which needs its leading
// dot, as in ".txt". An empty result means that none was found or that its path did not fit.
std::string Win32UserInterface::FindAssociatedProgram(const std::string& extension) {
    char program[1040] = {};
    DWORD size = sizeof program;
    // With ASSOCF_NOTRUNCATE a path longer than the buffer yields an error instead of a shortened
    // path, so a cut-off name is never returned.
    if (AssocQueryStringA(ASSOCF_NOTRUNCATE, ASSOCSTR_EXECUTABLE, extension.c_str(), "open", program, &size) != S_OK) {
        return {};
    }
    return program;
}

// True means only that the process was created; nothing here waits for it or learns its exit code.
// An empty `currentFolder` lets it start in this process's current folder.
bool Win32UserInterface::StartProgram(const std::string& commandLine, const std::string& currentFolder) {
    // CreateProcessA takes the command line as a non-const buffer, so it gets a terminated copy of
    // its own.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // With no application name given, the program is the first token of the command line, so
    // callers must quote a path that contains spaces. TRUE passes this process's inheritable
    // handles on, and CREATE_DEFAULT_ERROR_MODE keeps the new process from inheriting this one's
    // error mode.
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE,
                        CREATE_NEW_PROCESS_GROUP | CREATE_DEFAULT_ERROR_MODE, nullptr,
                        currentFolder.empty() ? nullptr : currentFolder.c_str(), &startup, &process)) {
        return false;
    }
    // Closing the two handles does not end the program; leaving them open would leak them with
    // each start.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

int Win32UserInterface::ShowFolderChooser(WindowHandle owner, FolderChooser& chooser) {
    return ShowFolderChooserDialog(Window(owner), chooser);
}

MenuHandle Win32UserInterface::CreatePopupMenu() { return ::CreatePopupMenu(); }

void Win32UserInterface::InsertSeparator(MenuHandle menu, int position) {
    InsertMenuA(Menu(menu), MenuPosition(position), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}

// With MF_POPUP the item id parameter carries the submenu's handle. Once inserted, the submenu is
// destroyed together with its parent menu.
void Win32UserInterface::InsertPopup(MenuHandle menu, int position, MenuHandle popup, const std::string& text) {
    InsertMenuA(Menu(menu), MenuPosition(position), MF_BYPOSITION | MF_POPUP | MF_STRING,
                reinterpret_cast<UINT_PTR>(popup), text.c_str());
}

void Win32UserInterface::AppendItem(MenuHandle menu, unsigned commandId, const std::string& text) {
    InsertMenuA(Menu(menu), MenuPosition(-1), MF_BYPOSITION | MF_STRING, commandId, text.c_str());
}

void Win32UserInterface::AppendSeparator(MenuHandle menu) { InsertSeparator(menu, -1); }

void InstallWin32UserInterface() {
    // Static, so the pointer given to Install stays valid after the return, and a repeated call
    // passes the same object.
    static Win32UserInterface userInterface;
    Install(&userInterface);
}

}  // namespace ui
