// The two dialogs the settings sheet's test through hostsim does not show
// (the progress dialog and the folder chooser) taken from the English
// language library, which the Windows tree builds beside the plug-in as
// plugin\Tolvane\1033\Resource.dll: read back and photographed.

#include "ui/UiFixture.h"
#include "win32/WindowWatcher.h"

#include "LoadMessage.h"
#include "commands/BatchRunner.h"
#include "folderchooser/FolderChooser.h"
#include "host/HostInterface.h"
#include "resources/ResourceIds.h"
#include "support/UserInterfaceScope.h"
#include "ui/win32/Win32UserInterface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

namespace {

using uitest::EnglishLibraryPath;

// Runs the real progress dialog and folder chooser with g_resourceModule pointing at the English
// library, and compares their window texts with English literals. The progress dialog leaves its
// caller running, so one thread opens and reads it. The chooser blocks its caller until closed, so
// a second thread reads it and cancels it.
class EnglishLibraryTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        m_library = LoadLibraryA(EnglishLibraryPath().c_str());
        ASSERT_NE(m_library, nullptr) << EnglishLibraryPath();
        // Set before a test body runs, because LoadMessage and the dialogs take their texts from
        // the module named here at the time of the call.
        g_resourceModule = m_library;
    }
    void TearDown() override {
        UiFixture::TearDown();
        // Still null when the load failed: the ASSERT in SetUp skips the test body, but TearDown
        // runs all the same.
        if (m_library) FreeLibrary(m_library);
    }

    HMODULE m_library = nullptr;
    ui::Win32UserInterface m_userInterface;
};

TEST_F(EnglishLibraryTest, TheProgressDialogIsEnglish) {
    auto progress = m_userInterface.OpenProgressDialog(m_hostWindow, LoadMessage(IDS_PROCESS_AS_SPAM_CAPTION), 0,
                                                       commands::ProgressText(0, 400));
    ASSERT_NE(progress, nullptr);
    // The caption went in through LoadMessage and is looked for as a literal, so a text in another
    // language ends in a null dialog here.
    HWND dialog = watch::WaitForDialog("Process selected messages as spam");
    ASSERT_NE(dialog, nullptr);
    progress->Show(commands::ProgressPercentage(123, 400), commands::ProgressText(123, 400));
    // Polled, so the check does not rely on the text being in place when Show returns.
    EXPECT_TRUE(watch::WaitUntil("the progress text \"Processing 123 of 400...\"",
        [&] { return watch::WindowText(GetDlgItem(dialog, IDC_PROGRESS_TEXT)) == "Processing 123 of 400..."; }));
    EXPECT_EQ(watch::WindowText(GetDlgItem(dialog, IDCANCEL)), "Cancel");
    // Without a window manager Wine keeps the host's X window above the
    // dialog's, so the host steps aside for the picture.
    ShowWindow(m_hostWindow, SW_HIDE);
    EXPECT_TRUE(watch::TakeScreenshot("english-progress-dialog"));
    ShowWindow(m_hostWindow, SW_SHOW);
}

TEST_F(EnglishLibraryTest, TheFolderChooserIsEnglish) {
    char temp[MAX_PATH] = "";
    GetTempPathA(sizeof temp, temp);
    // GetTempPathA ends its path with a backslash, so none is added; the process id keeps test
    // processes running side by side apart.
    const std::string root = std::string(temp) + "tolvane-english-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(root.c_str(), nullptr);
    CreateDirectoryA((root + "\\Main.mb").c_str(), nullptr);
    const testing_support::UserInterfaceScope installed{m_userInterface};
    std::thread driver([&] {
        HWND dialog = watch::WaitForDialog("Browse for Folder");
        // Without the dismissal a chooser with another caption would stay open, and the test's
        // thread would never reach the join.
        if (!dialog) {
            ADD_FAILURE() << "the chooser did not come up in English";
            watch::DismissAllDialogs();
            return;
        }
        // EXPECT, not ASSERT: a fatal failure would leave the lambda before Cancel is pressed.
        EXPECT_EQ(watch::WindowText(GetDlgItem(dialog, IDC_FOLDER_CHOOSER_PROMPT)),
                  "Choose the folder that mail judged as spam is moved to");
        EXPECT_EQ(watch::WindowText(GetDlgItem(dialog, IDOK)), "OK");
        EXPECT_EQ(watch::WindowText(GetDlgItem(dialog, IDCANCEL)), "Cancel");
        ShowWindow(m_hostWindow, SW_HIDE);
        EXPECT_TRUE(watch::TakeScreenshot("english-folder-chooser"));
        watch::PressButton(dialog, IDCANCEL);
    });
    std::string selected;
    const ui::FolderChooserResult result = RunFolderChooser(m_userInterface, g_host, root + "\\", "", m_hostWindow,
                                                            LoadMessage(IDS_OPERATION_SPAM_FOLDER_PROMPT), selected);
    // The driver uses this function's locals by reference and hides the host's window, so it must
    // finish before the window is shown again.
    driver.join();
    ShowWindow(m_hostWindow, SW_SHOW);
    // Inner folder first, as RemoveDirectoryA removes only empty ones.
    RemoveDirectoryA((root + "\\Main.mb").c_str());
    RemoveDirectoryA(root.c_str());
    EXPECT_EQ(result, ui::FolderChooserResult::Cancel);
}

}  // namespace
