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

// Asks for the length first, so that no fixed buffer cuts a long text. WM_GETTEXT counts the
// terminator in the size it is given, hence the extra byte; an empty control gives a buffer of one
// zero byte and an empty string.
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
    // One showing for each way of closing. Both must make ShowTextReport return, or the test would
    // hang.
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
        // Started before the report is shown, because ShowTextReport returns only when the window
        // is closed. What it stores in seen is read after the join.
        std::thread watcher([&] {
            HWND dialog = watch::WaitForDialog(caption);
            seen.found = dialog != nullptr;
            // Without the expected window, whatever is open is dismissed so that ShowTextReport
            // can return and the test fail rather than hang.
            if (!dialog) return watch::DismissAllDialogs();
            HWND edit = GetDlgItem(dialog, IDC_VERDICT_REPORT_TEXT);
            seen.owner = GetWindow(dialog, GW_OWNER);
            seen.text = WholeText(edit);
            seen.style = GetWindowLongA(edit, GWL_STYLE);
            seen.enabled = IsWindowEnabled(edit) != FALSE;
            // From 0 to -1 selects everything; the end read back then shows how much of the text
            // can be selected.
            SendMessageA(edit, EM_SETSEL, 0, -1);
            DWORD start = 0;
            // Read through pointers, as the message's return value has only 16 bits for each end.
            SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&seen.selectionEnd));
            seen.okText = watch::WindowText(GetDlgItem(dialog, IDOK));
            if (closeBox) {
                watch::PressCloseBox(dialog);
            } else {
                watch::PressButton(dialog, IDOK);
            }
        });
        userInterface.ShowTextReport(m_hostWindow, text, caption);
        watcher.join();
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(seen.owner, m_hostWindow);
        EXPECT_EQ(seen.text, text);
        // Masked to the three bits and compared with all of them, so that one missing style is
        // enough to fail.
        EXPECT_EQ(seen.style & (ES_READONLY | ES_MULTILINE | WS_VSCROLL), ES_READONLY | ES_MULTILINE | WS_VSCROLL);
        EXPECT_TRUE(seen.enabled) << "a disabled box could not be selected from";
        EXPECT_GT(seen.selectionEnd, 30000u);
        EXPECT_EQ(seen.okText, "OK");
    }
}

// In screen coordinates, so positions of controls taken before and after a resize can be compared
// only while the dialog's top left corner stays put. A window that does not exist gives an empty
// rectangle.
RECT ScreenRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// The clipboard's Unicode text in the ANSI code page, to be compared with the plug-in's byte
// strings. Empty if there is no such text; a clipboard that cannot be opened gives a message that
// shows up in the failed comparison.
std::string ClipboardText(HWND owner) {
    std::string text;
    if (!OpenClipboard(owner)) return "(the clipboard could not be opened)";
    // The handle stays the clipboard's property: it is locked and unlocked here but must not be
    // freed.
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const wchar_t* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
            // With -1 as the length the count includes the terminator. A failure gives 0, for
            // which one zero byte is kept and the result is empty.
            const int length = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
            std::vector<char> bytes(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
            WideCharToMultiByte(CP_ACP, 0, wide, -1, bytes.data(), length, nullptr, nullptr);
            text = bytes.data();
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// The text box follows the window's size and the buttons its bottom corners;
// the window cannot be made smaller than it opens, opens at that size again
// next time, and its whole text, Japanese included, can be copied.
TEST_F(VerdictReportDialogTest, ResizesWithItsTextAndCopiesItWhole) {
    std::string text = LoadMessage(IDS_JUDGE_ONE_MAIL_SPAM) + "\r\n\r\n";
    // The clue holds bytes above 0x7F, so the copy must survive the way to Unicode and back. Sixty
    // such lines give a text of some length to copy.
    for (int i = 0; i < 60; ++i) text += LoadMessage(IDS_EXPLAIN_CLUE, "0.999889", "\x96\xB3\x97\xBF", "body") + "\r\n";
    const std::string caption = LoadMessage(IDS_JUDGE_ONE_MAIL_RESULT_CAPTION);
    // Emptied first, so that text left over from elsewhere cannot pass for the report's copy.
    OpenClipboard(m_hostWindow);
    EmptyClipboard();
    CloseClipboard();
    ui::Win32UserInterface userInterface;
    struct Seen {
        bool found = false;
        RECT window{}, edit{}, ok{}, copy{};
        RECT grownWindow{}, grownEdit{}, grownOk{}, grownCopy{};
        RECT shrunkWindow{};
        bool copyVisible = false;
        std::string copied;
    };
    // Shown twice with the same steps; the second showing tells whether the size from the first
    // was kept.
    std::vector<Seen> shows(2);
    for (Seen& seen : shows) {
        std::thread watcher([&] {
            HWND dialog = watch::WaitForDialog(caption);
            seen.found = dialog != nullptr;
            if (!dialog) return watch::DismissAllDialogs();
            HWND edit = GetDlgItem(dialog, IDC_VERDICT_REPORT_TEXT);
            HWND ok = GetDlgItem(dialog, IDOK);
            HWND copy = GetDlgItem(dialog, IDC_VERDICT_REPORT_COPY);
            seen.copyVisible = copy && IsWindowVisible(copy);
            seen.window = ScreenRect(dialog);
            seen.edit = ScreenRect(edit);
            seen.ok = ScreenRect(ok);
            seen.copy = ScreenRect(copy);
            // Grows the window by 240 and 160 without moving it, so every shift of a control comes
            // from the layout alone. The call returns after the dialog's thread has handled the
            // new size, and the rectangles can be read at once.
            SetWindowPos(dialog, nullptr, 0, 0, seen.window.right - seen.window.left + 240,
                         seen.window.bottom - seen.window.top + 160, SWP_NOMOVE | SWP_NOZORDER);
            seen.grownWindow = ScreenRect(dialog);
            seen.grownEdit = ScreenRect(edit);
            seen.grownOk = ScreenRect(ok);
            seen.grownCopy = ScreenRect(copy);
            if (&seen == &shows.front()) {
                ShowWindow(m_hostWindow, SW_HIDE);
                watch::TakeScreenshot("verdict-report-resized");
                ShowWindow(m_hostWindow, SW_SHOW);
            }
            // Far smaller than the window opens, so the size read back is the least the dialog
            // allows.
            SetWindowPos(dialog, nullptr, 0, 0, 100, 80, SWP_NOMOVE | SWP_NOZORDER);
            seen.shrunkWindow = ScreenRect(dialog);
            // Sent, not posted: the clipboard is read right after.
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_VERDICT_REPORT_COPY, BN_CLICKED),
                         reinterpret_cast<LPARAM>(copy));
            seen.copied = ClipboardText(dialog);
            watch::PressButton(dialog, IDOK);
        });
        userInterface.ShowTextReport(m_hostWindow, text, caption);
        watcher.join();
        ASSERT_TRUE(seen.found);
    }
    const Seen& first = shows.front();
    EXPECT_TRUE(first.copyVisible);
    auto width = [](const RECT& r) { return r.right - r.left; };
    auto height = [](const RECT& r) { return r.bottom - r.top; };
    EXPECT_EQ(width(first.grownWindow), width(first.window) + 240);
    // The text box takes up the whole growth in both directions, 240 wide and 160 high.
    EXPECT_EQ(width(first.grownEdit) - width(first.edit), 240);
    EXPECT_EQ(height(first.grownEdit) - height(first.edit), 160);
    // OK keeps to the bottom right corner and moves by 240 and 160. The copy button keeps to the
    // bottom left, so its left edge stays and only its top moves by 160.
    EXPECT_EQ(first.grownOk.left - first.ok.left, 240);
    EXPECT_EQ(first.grownOk.top - first.ok.top, 160);
    EXPECT_EQ(first.grownCopy.left, first.copy.left);
    EXPECT_EQ(first.grownCopy.top - first.copy.top, 160);
    EXPECT_EQ(width(first.shrunkWindow), width(first.window)) << "smaller than it opens, the buttons would cover the text";
    EXPECT_EQ(height(first.shrunkWindow), height(first.window));
    // Only the first showing proves the copy, as the clipboard was empty before it; the second
    // starts with the first one's text already there.
    EXPECT_EQ(first.copied, text);
    // Nothing of the first showing's size is kept.
    EXPECT_EQ(width(shows.back().window), width(first.window));
    EXPECT_EQ(height(shows.back().window), height(first.window));
}

// When the report's dialog cannot be created the user must still get the text, so it is expected
// in a message box with the same title and owner.
TEST_F(VerdictReportDialogTest, WithoutItsWindowTheTextComesInAMessageBox) {
    const std::string text = LoadMessage(IDS_JUDGE_ONE_MAIL_SPAM) + "\r\n\r\n" +
                             LoadMessage(IDS_EXPLAIN_CLUE, "0.999889", "casino", "body");
    const std::string caption = LoadMessage(IDS_JUDGE_ONE_MAIL_RESULT_CAPTION);
    // Points the modules at a library without the report's dialog. This has to come after the two
    // texts are loaded, since LoadMessage takes them from the same modules.
    g_ownModule = GetModuleHandleA("kernel32.dll");
    g_resourceModule = g_ownModule;
    ui::Win32UserInterface userInterface;
    watch::MessageBoxInfo seen;
    std::thread watcher([&] {
        HWND box = watch::WaitForDialog(caption);
        // With no box seen stays empty, and the comparison of the text fails.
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
    // Handles can be compared, because the system's icons are shared and loading one again gives
    // the same handle.
    EXPECT_EQ(seen.icon, LoadIcon(nullptr, IDI_INFORMATION));
}

// The one-message test's report offers the two actions on the message; each
// closes it and says which the user chose, and the plain text report has
// neither. The buttons sit in one row, clear of each other and of the text.
TEST_F(VerdictReportDialogTest, ItsTwoMailButtonsCloseItWithTheirChoice) {
    const std::string text = LoadMessage(IDS_JUDGE_ONE_MAIL_SPAM) + "\r\n\r\n" +
                             LoadMessage(IDS_EXPLAIN_CLUE, "0.999889", "casino", "body");
    const std::string caption = LoadMessage(IDS_JUDGE_ONE_MAIL_RESULT_CAPTION);
    ui::Win32UserInterface userInterface;
    struct Case {
        int button;
        ui::ReportChoice choice;
    };
    const Case cases[] = {
        {IDC_VERDICT_REPORT_NOT_SPAM, ui::ReportChoice::NotSpam},
        {IDC_VERDICT_REPORT_ADD_SENDER, ui::ReportChoice::AddSenderToWhiteList},
        {IDOK, ui::ReportChoice::Close},
    };
    // In the order expected from left to right; the check of the gaps compares each button with
    // the one before it in this list.
    const int buttons[] = {IDC_VERDICT_REPORT_COPY, IDC_VERDICT_REPORT_NOT_SPAM, IDC_VERDICT_REPORT_ADD_SENDER, IDOK};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Starts as true and is narrowed by each button, so one hidden button is enough to fail.
        bool found = false, visible = true;
        std::vector<RECT> rects;
        RECT edit{};
        std::thread watcher([&] {
            HWND dialog = watch::WaitForDialog(caption);
            found = dialog != nullptr;
            if (!dialog) return watch::DismissAllDialogs();
            edit = ScreenRect(GetDlgItem(dialog, IDC_VERDICT_REPORT_TEXT));
            for (int id : buttons) {
                visible = visible && IsWindowVisible(GetDlgItem(dialog, id));
                rects.push_back(ScreenRect(GetDlgItem(dialog, id)));
            }
            // One picture is enough, so it is taken in the last case only, with the host out of
            // the way.
            if (c.button == IDOK) {
                ShowWindow(m_hostWindow, SW_HIDE);
                watch::TakeScreenshot("verdict-report-buttons");
                ShowWindow(m_hostWindow, SW_SHOW);
            }
            watch::PressButton(dialog, c.button);
        });
        // The choice is returned on this thread once the watcher's button has closed the window;
        // found and rects are read only after the join.
        EXPECT_EQ(userInterface.ShowVerdictReport(m_hostWindow, text, caption), c.choice);
        watcher.join();
        ASSERT_TRUE(found);
        EXPECT_TRUE(visible);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            // The top of each button must not lie above the bottom of the text box; touching is
            // allowed.
            EXPECT_GE(rects[i].top, edit.bottom) << "button " << buttons[i];
            if (i > 0) {
                // A rectangle's right edge is the first column outside it, so strictly greater
                // asks for at least one free pixel between neighbours.
                EXPECT_GT(rects[i].left, rects[i - 1].right) << "button " << buttons[i];
            }
        }
    }

    // The plain report uses the same window, where both mail buttons must be hidden. Starting as
    // false makes a window that never came up fail too.
    bool hidden = false;
    std::thread watcher([&] {
        HWND dialog = watch::WaitForDialog(caption);
        if (!dialog) return watch::DismissAllDialogs();
        hidden = !IsWindowVisible(GetDlgItem(dialog, IDC_VERDICT_REPORT_NOT_SPAM)) &&
                 !IsWindowVisible(GetDlgItem(dialog, IDC_VERDICT_REPORT_ADD_SENDER));
        // A hidden button's id does nothing.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_VERDICT_REPORT_NOT_SPAM, BN_CLICKED), 0);
        watch::PressButton(dialog, IDOK);
    });
    userInterface.ShowTextReport(m_hostWindow, text, caption);
    watcher.join();
    EXPECT_TRUE(hidden);
}

}  // namespace
