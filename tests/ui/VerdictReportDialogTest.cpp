// The report window of the one-message test through the Win32 user
// interface: a long text shown whole, read-only but selectable, over the
// host's window, closed by OK or by its close box.

#include "ui/UiFixture.h"
#include "win32/WindowWatcher.h"

#include "LoadMessage.h"
#include "ResourceModule.h"
#include "resources/ResourceIds.h"
#include "ui/win32/Win32UserInterface.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

class VerdictReportDialogTest : public uitest::UiFixture {};

// WM_GETTEXTLENGTH leaves out the terminator, so the buffer gets one byte more. A null control
// makes SendMessageA return 0, which yields a one-byte buffer and an empty string.
std::string WholeText(HWND control) {
    const LRESULT length = SendMessageA(control, WM_GETTEXTLENGTH, 0, 0);
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    SendMessageA(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    return text.data();
}

TEST_F(VerdictReportDialogTest, ShowsTheWholeTextReadOnlyAndSelectable) {
    // Longer than an edit box holds by default (30,000 characters).
    std::string text = LoadMessage(IDS_JUDGE_ONE_MAIL_SPAM) + "\r\n\r\n";
    while (text.size() < 40000) text += LoadMessage(IDS_EXPLAIN_CLUE, "0.999889", "casino", "body") + "\r\n";
    const std::string caption = LoadMessage(IDS_JUDGE_ONE_MAIL_RESULT_CAPTION);
    ui::Win32UserInterface userInterface;
    // Both ways of closing get a full run, with a new Seen and a new watcher thread for each.
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "the close box" : "OK");
        struct Seen {
            bool found = false;
            HWND owner = nullptr;
            std::string text;
            LONG style = 0;
            bool enabled = false;
            DWORD selectionEnd = 0;
            std::string okText;
        } seen;
        // ShowTextReport blocks this thread until the dialog closes, so a second thread has to
        // find the dialog, inspect it and close it. It writes to seen without a lock, which holds
        // because the test reads seen after join.
        std::thread watcher([&] {
            HWND dialog = watch::WaitForDialog(caption);
            seen.found = dialog != nullptr;
            // Without this the test thread could stay blocked in a dialog that came up under
            // another caption.
            if (!dialog) return watch::DismissAllDialogs();
            HWND edit = GetDlgItem(dialog, IDC_VERDICT_REPORT_TEXT);
            seen.owner = GetWindow(dialog, GW_OWNER);
            seen.text = WholeText(edit);
            seen.style = GetWindowLongA(edit, GWL_STYLE);
            seen.enabled = IsWindowEnabled(edit) != FALSE;
            // The range 0 to -1 selects the whole text. The end position read back next must lie
            // beyond 30,000, the default limit of an edit box.
            SendMessageA(edit, EM_SETSEL, 0, -1);
            DWORD start = 0;
            SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&seen.selectionEnd));
            seen.okText = watch::WindowText(GetDlgItem(dialog, IDOK));
            if (closeBox) {
                watch::PressCloseBox(dialog);
            } else {
                watch::PressButton(dialog, IDOK);
            }
        });
        userInterface.ShowTextReport(m_hostWindow, text, caption);
        // The join comes before the first ASSERT: a failing ASSERT returns from the test, and
        // destroying a thread that is still joinable ends the process.
        watcher.join();
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(seen.owner, m_hostWindow);
        EXPECT_EQ(seen.text, text);
        // Masking first lets other style bits vary; all three named bits must be set.
        EXPECT_EQ(seen.style & (ES_READONLY | ES_MULTILINE | WS_VSCROLL), ES_READONLY | ES_MULTILINE | WS_VSCROLL);
        EXPECT_TRUE(seen.enabled) << "a disabled box could not be selected from";
        EXPECT_GT(seen.selectionEnd, 30000u);
        EXPECT_EQ(seen.okText, "OK");
    }
}

TEST_F(VerdictReportDialogTest, WithoutItsWindowTheTextComesInAMessageBox) {
    const std::string text = LoadMessage(IDS_JUDGE_ONE_MAIL_SPAM) + "\r\n\r\n" +
                             LoadMessage(IDS_EXPLAIN_CLUE, "0.999889", "casino", "body");
    const std::string caption = LoadMessage(IDS_JUDGE_ONE_MAIL_RESULT_CAPTION);
    // kernel32.dll does not hold the plug-in's dialog template, so the report window cannot be
    // created from it. Text and caption were loaded above, before the handles changed.
    g_ownModule = GetModuleHandleA("kernel32.dll");
    g_resourceModule = g_ownModule;
    ui::Win32UserInterface userInterface;
    watch::MessageBoxInfo seen;
    std::thread watcher([&] {
        HWND box = watch::WaitForDialog(caption);
        if (!box) return watch::DismissAllDialogs();
        seen = watch::ReadMessageBox(box);
        // Without a window manager Wine keeps the host's X window above the
        // box's, so the host steps aside for the picture.
        ShowWindow(m_hostWindow, SW_HIDE);
        watch::TakeScreenshot("verdict-report-as-box");
        ShowWindow(m_hostWindow, SW_SHOW);
        watch::PressButton(box, IDOK);
    });
    userInterface.ShowTextReport(m_hostWindow, text, caption);
    watcher.join();
    EXPECT_EQ(seen.text, text);
    EXPECT_EQ(seen.owner, m_hostWindow);
    // LoadIcon with a null instance returns a shared system icon, so comparing handles is enough.
    EXPECT_EQ(seen.icon, LoadIcon(nullptr, IDI_INFORMATION));
}

}  // namespace
