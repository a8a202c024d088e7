#pragma once

#include "ui/UserInterface.h"

#include <string>

namespace ui {

/// The user interface of the Windows plug-in: real message boxes, file
/// dialogs and the folder chooser; the progress dialog, the wait cursor and
/// the thread's message pump; menus over HMENU.
class Win32UserInterface : public UserInterface {
public:
    // Dialogs (Win32Dialogs.cpp)
    Answer ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& caption, Icon icon,
                          Buttons buttons) override;
    void ShowTextReport(WindowHandle owner, const std::string& text, const std::string& caption) override;
    ReportChoice ShowVerdictReport(WindowHandle owner, const std::string& text, const std::string& caption) override;
    std::optional<std::string> ChooseFile(const FileDialogRequest& request) override;
    FolderChooserResult ShowFolderChooser(WindowHandle owner, FolderChooser& chooser) override;

    // BatchInterface (Win32BatchInterface.cpp)
    std::unique_ptr<ProgressDialog> OpenProgressDialog(WindowHandle hostMainWindow, const std::string& caption,
                                                       int percent, const std::string& text) override;
    void EnableWindow(WindowHandle window, bool enable) override;
    void PumpMessages() override;
    void ShowWaitCursor(bool wait) override;

    // MenuBuilder (Win32MenuBuilder.cpp)
    void InsertSeparator(MenuHandle menu, int position) override;
    MenuHandle InsertPopup(MenuHandle menu, int position, const std::string& text) override;
    void AppendItem(MenuHandle menu, unsigned commandId, const std::string& text) override;
    void AppendSeparator(MenuHandle menu) override;

    // SettingsSheetShower (settings/win32/SettingsSheetWin32.cpp)
    int RunSettingsSheet(SettingsSheetContext& context, WindowHandle parent) override;

private:
    void* m_cursorBeforeWait = nullptr;
    bool m_waiting = false;
};

/// Installs the process's one Win32UserInterface as the current user
/// interface: the one install point of the Windows plug-in.
void InstallWin32UserInterface();

namespace detail {

/// A filter of the seam's form ("Text|*.txt|All|*.*|") as OPENFILENAME takes
/// it: each "|" that is a whole character a NUL, and the list ended by two
/// more NULs whatever the text's own ending.
std::string FilterPairs(const std::string& filter);

}  // namespace detail

}  // namespace ui
