#include "ui/UserInterface.h"

#include <atomic>

namespace ui {

namespace {

// What runs before a user interface is installed: nothing is shown, every
// question is answered Cancel, so no command goes ahead unasked, and the
// settings sheet cannot be shown.
class SilentUserInterface : public UserInterface {
public:
    Answer ShowMessageBox(WindowHandle, const std::string&, const std::string&, Icon, Buttons) override {
        return Answer::Cancel;
    }
    void ShowTextReport(WindowHandle, const std::string&, const std::string&) override {}
    ReportChoice ShowVerdictReport(WindowHandle, const std::string&, const std::string&) override {
        return ReportChoice::Close;
    }
    std::optional<std::string> ChooseFile(const FileDialogRequest&) override { return std::nullopt; }
    FolderChooserResult ShowFolderChooser(WindowHandle, FolderChooser&) override {
        return FolderChooserResult::Cancel;
    }

    std::unique_ptr<ProgressDialog> OpenProgressDialog(WindowHandle, const std::string&, int,
                                                       const std::string&) override {
        // Callers see the same null as from a progress dialog that could not open.
        return nullptr;
    }
    void EnableWindow(WindowHandle, bool) override {}
    void PumpMessages() override {}
    void ShowWaitCursor(bool) override {}

    void InsertSeparator(MenuHandle, int) override {}
    MenuHandle InsertPopup(MenuHandle, int, const std::string&) override { return nullptr; }
    void AppendItem(MenuHandle, unsigned, const std::string&) override {}
    void AppendSeparator(MenuHandle) override {}

    int RunSettingsSheet(SettingsSheetContext&, WindowHandle) override { return -1; }
};

SilentUserInterface g_silent;
// Atomic for the pointer alone: calls on the interface are not serialised, and the installed
// object must live until nobody uses it.
std::atomic<UserInterface*> g_installed{nullptr};

}  // namespace

UserInterface& Current() {
    // Read once, so the test and the dereference see the same pointer even if Install runs in
    // between.
    UserInterface* installed = g_installed.load();
    return installed ? *installed : g_silent;
}

void Install(UserInterface* userInterface) { g_installed.store(userInterface); }

}  // namespace ui
