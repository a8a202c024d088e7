#pragma once

#include "ui/UserInterface.h"

namespace ui {

/// The user interface of the Windows plug-in: real message boxes, the
/// progress dialog, menus over HMENU, the wait cursor and the thread's
/// message pump.
class Win32UserInterface : public UserInterface {
public:
    Answer ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& caption, Icon icon,
                          Buttons buttons) override;
    void ShowTextReport(WindowHandle owner, const std::string& text, const std::string& caption) override;
    std::unique_ptr<ProgressDialog> OpenProgressDialog(WindowHandle hostMainWindow, const std::string& caption,
                                                       int percent, const std::string& text) override;
    void EnableWindow(WindowHandle window, bool enable) override;
    void PumpMessages() override;
    void ShowWaitCursor(bool wait) override;
    std::optional<std::string> ChooseFile(const FileDialogRequest& request) override;
    bool IsCtrlKeyDown() override;
    std::string FindAssociatedProgram(const std::string& extension) override;
    bool StartProgram(const std::string& commandLine, const std::string& currentFolder) override;
    int ShowFolderChooser(WindowHandle owner, FolderChooser& chooser) override;
    MenuHandle CreatePopupMenu() override;
    void InsertSeparator(MenuHandle menu, int position) override;
    void InsertPopup(MenuHandle menu, int position, MenuHandle popup, const std::string& text) override;
    void AppendItem(MenuHandle menu, unsigned commandId, const std::string& text) override;
    void AppendSeparator(MenuHandle menu) override;

private:
    void* m_cursorBeforeWait = nullptr;
    bool m_waiting = false;
};

/// Installs the process's one Win32UserInterface as the current user interface.
void InstallWin32UserInterface();

}  // namespace ui
