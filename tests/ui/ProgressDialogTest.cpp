// The real progress dialog, opened through the Win32 user interface and driven
// from the test's thread, which plays the command's part.

#include "ui/UiFixture.h"
#include "win32/WindowWatcher.h"

#include "LoadMessage.h"
#include "commands/BatchRunner.h"
#include "resources/ResourceIds.h"
#include "ui/win32/ProgressDlg.h"
#include "ui/win32/Win32ProgressDialog.h"
#include "ui/win32/Win32UserInterface.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// What the progress bar control itself reports, so the tests compare the shown position and range
// rather than the values passed in.
struct BarState {
    int position;
    int low;
    int high;
};

BarState Bar(HWND dialog) {
    HWND bar = GetDlgItem(dialog, IDC_PROGRESS_BAR);
    PBRANGE range = {};
    // The message's return value carries one limit only; the structure receives both.
    SendMessageA(bar, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
    return {static_cast<int>(SendMessageA(bar, PBM_GETPOS, 0, 0)), range.iLow, range.iHigh};
}

std::string ProgressText(HWND dialog) { return watch::WindowText(GetDlgItem(dialog, IDC_PROGRESS_TEXT)); }

bool CancelEnabled(HWND dialog) { return IsWindowEnabled(GetDlgItem(dialog, IDCANCEL)) != FALSE; }

class ProgressDialogTest : public uitest::UiFixture {
protected:
    // Opens the dialog and finds its window; the caption is unique to the test.
    HWND Open(int total) {
        // The counter lives as long as the process and is shared by the tests, so the search by
        // caption cannot find a dialog left from an earlier Open.
        static int opened = 0;
        m_caption = LoadMessage(IDS_MENU_TITLE) + " " + std::to_string(++opened);
        m_dialog = m_userInterface.OpenProgressDialog(m_hostWindow, m_caption, commands::ProgressPercentage(0, total),
                                                      commands::ProgressText(0, total));
        // Null here, or from the wait below, stops the calling test at its ASSERT_NE.
        if (!m_dialog) return nullptr;
        return watch::WaitForDialog(m_caption);
    }

    // Shows `done` of `total` as a batch command does.
    void ShowCount(int done, int total) {
        m_dialog->Show(commands::ProgressPercentage(done, total), commands::ProgressText(done, total));
    }

    // Declared before m_dialog, so the dialog is destroyed first and the user interface that
    // opened it outlives it.
    ui::Win32UserInterface m_userInterface;
    std::string m_caption;
    std::unique_ptr<ui::ProgressDialog> m_dialog;
};

TEST_F(ProgressDialogTest, OpensCentredOverTheHostWindowWithAnEmptySelectionShownFull) {
    // A total of 0 has no share to compute; it counts as finished, so the bar stands at 100 while
    // the text says 0 of 0.
    HWND dialog = Open(0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ProgressText(dialog), LoadMessage(IDS_PROGRESS_COUNT, 0, 0));
    const BarState bar = Bar(dialog);
    EXPECT_EQ(bar.position, 100);
    EXPECT_EQ(bar.low, 0);
    EXPECT_EQ(bar.high, 100);
    EXPECT_TRUE(CancelEnabled(dialog));
    // The dialog is placed over the host window but not owned by it.
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), nullptr);
    RECT host, shown;
    GetWindowRect(m_hostWindow, &host);
    GetWindowRect(dialog, &shown);
    // Halving whole pixels can round the two centres differently, hence the tolerance of one.
    EXPECT_LE(std::abs((host.left + host.right) / 2 - (shown.left + shown.right) / 2), 1);
    EXPECT_LE(std::abs((host.top + host.bottom) / 2 - (shown.top + shown.bottom) / 2), 1);
}

TEST_F(ProgressDialogTest, StepsShowTheCountAndTheBar) {
    struct Case {
        int done, total, position;
    };
    // Percentages are cut, not rounded (2 of 3 gives 66), and held at 100 when the count passes
    // the total (6 of 5). The step from 60 to 33 shows that the bar also goes back.
    const Case cases[] = {{0, 5, 0}, {3, 5, 60}, {1, 3, 33}, {2, 3, 66}, {5, 5, 100}, {6, 5, 100}};
    HWND dialog = Open(5);
    ASSERT_NE(dialog, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.done) + " of " + std::to_string(c.total));
        ShowCount(c.done, c.total);
        // Read with no wait, so Show must have changed the text and the bar by the time it
        // returns.
        EXPECT_EQ(ProgressText(dialog), LoadMessage(IDS_PROGRESS_COUNT, c.done, c.total));
        const BarState bar = Bar(dialog);
        EXPECT_EQ(bar.position, c.position);
        EXPECT_EQ(bar.high, 100);
    }
    // Puts the bar back to 60 for the picture, as the last case left it full.
    ShowCount(3, 5);
    // Without a window manager Wine keeps the host's X window above the
    // dialog's, so the host steps aside for the picture.
    ShowWindow(m_hostWindow, SW_HIDE);
    EXPECT_TRUE(watch::TakeScreenshot("progress-dialog")) << "no screenshot (TOLVANE_UI_SHOTS unset?)";
}

TEST_F(ProgressDialogTest, CancelButtonAndCloseBoxRequestCancelWithoutClosing) {
    // The three ways must end in the same request. Escape is posted to the Cancel button, as a key
    // press would reach the control with the focus.
    const struct {
        const char* name;
        void (*press)(HWND);
    } ways[] = {{"cancel button", [](HWND d) { watch::PressButton(d, IDCANCEL); }},
                {"close box", watch::PressCloseBox},
                {"Escape key", [](HWND d) { PostMessageA(GetDlgItem(d, IDCANCEL), WM_KEYDOWN, VK_ESCAPE, 0); }}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        HWND dialog = Open(5);
        ASSERT_NE(dialog, nullptr);
        // A request made in the round before must not carry over to a new dialog.
        EXPECT_FALSE(m_dialog->CancelRequested());
        way.press(dialog);
        EXPECT_TRUE(watch::WaitUntil("the cancel request", [&] { return m_dialog->CancelRequested(); }));
        // Leaves time for a dialog that wrongly closes on cancel to disappear before it is looked
        // at.
        Sleep(100);
        EXPECT_TRUE(IsWindowVisible(dialog));
        m_dialog->Close();
        // Checked at once: Close must return only when the window is gone.
        EXPECT_FALSE(IsWindow(dialog));
    }
}

TEST_F(ProgressDialogTest, PostProcessingShowsItsTextAndDisablesCancel) {
    HWND dialog = Open(2);
    ASSERT_NE(dialog, nullptr);
    ShowCount(1, 2);
    m_dialog->BeginPostProcessing(LoadMessage(IDS_PROGRESS_FINISHING));
    EXPECT_EQ(ProgressText(dialog), LoadMessage(IDS_PROGRESS_FINISHING));
    // Waited for, so the test does not depend on the button being disabled at the moment
    // BeginPostProcessing returns.
    EXPECT_TRUE(watch::WaitUntil("the cancel button to be disabled", [&] { return !CancelEnabled(dialog); }));
    // The close box still works with the button disabled: the request is noted, and the dialog
    // stays open.
    watch::PressCloseBox(dialog);
    EXPECT_TRUE(watch::WaitUntil("the cancel request", [&] { return m_dialog->CancelRequested(); }));
    EXPECT_TRUE(IsWindowVisible(dialog));
}

TEST_F(ProgressDialogTest, CloseEndsTheDialogAndItsThreadAndASecondCloseDoesNothing) {
    HWND dialog = Open(3);
    ASSERT_NE(dialog, nullptr);
    const ULONGLONG start = GetTickCount64();
    m_dialog->Close();
    EXPECT_LT(GetTickCount64() - start, ui::kProgressDialogWaitMs / 2);
    EXPECT_FALSE(IsWindow(dialog));
    m_dialog->Close();
    m_dialog.reset();
}

TEST_F(ProgressDialogTest, ADialogThatComesUpAfterTheCommandClosedItEndsByItself) {
    m_caption = "late";
    auto record = std::make_shared<ui::CProgressDlg>();
    record->m_hOwner = m_hostWindow;
    record->m_caption = m_caption;
    record->m_closeRequested = true;
    HANDLE thread = CreateThread(nullptr, 0, ui::ShowProgressDlgThread,
                                 new std::shared_ptr<ui::CProgressDlg>(record), 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(WaitForSingleObject(thread, watch::kWindowWaitMs), WAIT_OBJECT_0);
    CloseHandle(thread);
    EXPECT_NE(record->m_hDlg.load(), nullptr);
    EXPECT_EQ(record.use_count(), 1);
}

TEST_F(ProgressDialogTest, WithoutTheDialogTemplateNoDialogIsOpened) {
    m_caption = "none";
    g_ownModule = GetModuleHandleA("kernel32.dll");
    g_resourceModule = g_ownModule;
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(m_userInterface.OpenProgressDialog(m_hostWindow, m_caption, 0, LoadMessage(IDS_PROGRESS_COUNT, 0, 3)),
              nullptr);
    EXPECT_LT(GetTickCount64() - start, ui::kProgressDialogWaitMs / 2);
}

}  // namespace
