// Menus over HMENU and the message pump of the Win32 user interface; the
// plug-in's submenu shown as the host's context menu for a screenshot.

#include "ui/UiFixture.h"
#include "win32/WindowWatcher.h"

#include "LoadMessage.h"
#include "resources/ResourceIds.h"
#include "ui/win32/Win32UserInterface.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// The menu's items, "-" for a separator and ">TEXT" for a popup.
std::vector<std::string> Items(HMENU menu) {
    // Items are read by position, so a separator or popup that carries no command id of its own is
    // still listed at its place.
    std::vector<std::string> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        // Starts empty for each item, so an item without text yields "" or a bare ">" rather than
        // what the previous item left behind.
        char text[256] = "";
        GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
        const UINT state = GetMenuState(menu, i, MF_BYPOSITION);
        if (state & MF_SEPARATOR) {
            items.push_back("-");
        } else if (GetSubMenu(menu, i)) {
            items.push_back(std::string(">") + text);
        } else {
            items.push_back(text);
        }
    }
    return items;
}

// The ids 1 to 3 stay clear of the plug-in's ids, which start at 40001 in these tests. The caller
// owns the menu and destroys it.
HMENU HostMenu() {
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 1, "Reply");
    AppendMenuA(menu, MF_STRING, 2, "Forward");
    AppendMenuA(menu, MF_STRING, 3, "Delete");
    return menu;
}

TEST(MenuTest, InsertsByPositionAndAppendsForNegativeOrPastTheEnd) {
    // The position is where the separator is asked to go; the list is the whole menu expected once
    // the popup has followed it.
    struct Case {
        int position;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {0, {"-", ">Sub", "Reply", "Forward", "Delete"}},
        {2, {"Reply", "Forward", "-", ">Sub", "Delete"}},
        {-1, {"Reply", "Forward", "Delete", "-", ">Sub"}},
        {-7, {"Reply", "Forward", "Delete", "-", ">Sub"}},
        {99, {"Reply", "Forward", "Delete", "-", ">Sub"}},
    };
    ui::Win32UserInterface userInterface;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        HMENU menu = HostMenu();
        userInterface.InsertSeparator(menu, c.position);
        // The separator has taken the asked place, so the popup goes one further: for 2 the
        // separator lands before "Delete", which moves to 3, and the popup at 3 moves it on to 4.
        // A negative position is passed unchanged, because -1 + 1 would be 0 and put the popup at
        // the top.
        auto popup =
            static_cast<HMENU>(userInterface.InsertPopup(menu, c.position < 0 ? c.position : c.position + 1, "Sub"));
        // InsertPopup hands back the submenu already attached to the menu; it is filled afterwards
        // through its own handle.
        userInterface.AppendItem(popup, 40001, "First");
        userInterface.AppendSeparator(popup);
        userInterface.AppendItem(popup, 40002, "Second");
        EXPECT_EQ(Items(menu), c.items);
        EXPECT_EQ(Items(popup), (std::vector<std::string>{"First", "-", "Second"}));
        // Positions 0 and 2 hold the commands, since the separator between them counts as position
        // 1.
        EXPECT_EQ(GetMenuItemID(popup, 0), 40001u);
        EXPECT_EQ(GetMenuItemID(popup, 2), 40002u);
        // DestroyMenu also destroys attached submenus, so the popup needs no call of its own.
        DestroyMenu(menu);
    }
}

// The host's context menu with the plug-in's submenu, opened by keys as a
// user would and captured before it is dismissed.
class ContextMenuScreenshot : public uitest::UiFixture {};

TEST_F(ContextMenuScreenshot, ShowsTheSubmenuWithItsJapaneseTexts) {
    ui::Win32UserInterface userInterface;
    HMENU menu = HostMenu();
    // Top to bottom this gives Reply, Forward, separator, popup, separator, Delete: each insertion
    // at 2, 3 and 4 pushes "Delete" one further down.
    userInterface.InsertSeparator(menu, 2);
    auto popup = static_cast<HMENU>(userInterface.InsertPopup(menu, 3, LoadMessage(IDS_MENU_TITLE)));
    userInterface.InsertSeparator(menu, 4);
    // A row is a group between separators, and 0 stands for a missing second item.
    const unsigned groups[][2] = {{IDS_MENU_PROCESS_AS_SPAM, IDS_MENU_JUDGE_AND_PROCESS},
                                  {IDS_MENU_JUDGE_ONE_MAIL, 0},
                                  {IDS_MENU_ADD_SPAM, IDS_MENU_ADD_CLEAN},
                                  {IDS_MENU_SUB_SPAM, IDS_MENU_SUB_CLEAN},
                                  {IDS_MENU_UPDATE_DB, IDS_MENU_SHOW_DB_STATUS},
                                  {IDS_MENU_REMOVE_SPAM_HEADER, 0},
                                  {IDS_MENU_ADD_SENDER_TO_WHITE_LIST, IDS_MENU_ADD_SENDER_DOMAIN_TO_WHITE_LIST},
                                  {IDS_MENU_REMOVE_SENDER_FROM_WHITE_LIST, IDS_MENU_REMOVE_SENDER_DOMAIN_FROM_WHITE_LIST},
                                  {IDS_MENU_REGISTER_SENDER_AS_NG_WORD, IDS_MENU_REGISTER_SUBJECT_AS_NG_WORD},
                                  {IDS_MENU_REGISTER_SENDER_AS_OK_WORD, IDS_MENU_REGISTER_SUBJECT_AS_OK_WORD}};
    unsigned commandId = 40001;
    for (const auto& group : groups) {
        // The id is still 40001 only before the first item, so no separator opens the submenu. The
        // ten groups end with 18 items, 40001 to 40018, and nine separators.
        if (commandId != 40001) userInterface.AppendSeparator(popup);
        for (unsigned id : group) {
            if (id) userInterface.AppendItem(popup, commandId++, LoadMessage(id));
        }
    }

    // The watcher writes both flags; they are read only after the join.
    bool submenuShown = false;
    bool screenshot = false;
    // Started before TrackPopupMenu, which does not return while the menu is open.
    std::thread watcher([&] {
        if (watch::WaitUntil("the context menu", [] { return watch::VisibleMenus() >= 1; })) {
            // Down to the submenu's item (the separator is skipped), then open it.
            for (WPARAM key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT}) PostMessageA(m_hostWindow, WM_KEYDOWN, key, 0);
            submenuShown = watch::WaitUntil("the submenu", [] { return watch::VisibleMenus() >= 2; });
            screenshot = watch::TakeScreenshot("context-menu");
        }
        // Sent outside the if, whatever the waits gave, because leaving menu mode is what lets
        // TrackPopupMenu return and the test reach the join.
        SendMessageA(m_hostWindow, WM_CANCELMODE, 0, 0);
    });
    // Without a window manager Wine keeps the active host's X window above the
    // first menu's, so that menu opens beside the host window for the picture.
    RECT host;
    GetWindowRect(m_hostWindow, &host);
    // The owner of a popup menu should be the foreground window, or the menu may not close as
    // expected.
    SetForegroundWindow(m_hostWindow);
    // With TPM_RETURNCMD a choice would be returned rather than sent as WM_COMMAND; nothing is
    // chosen here, so the result is dropped.
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, host.right + 4, host.top + 40, 0, m_hostWindow,
                   nullptr);
    watcher.join();
    DestroyMenu(menu);
    EXPECT_TRUE(submenuShown);
    EXPECT_TRUE(screenshot) << "no screenshot (TOLVANE_UI_SHOTS unset?)";
}

// The window's user data must point to an int before the first WM_APP comes. Messages sent during
// creation do not touch the pointer.
LRESULT CALLBACK CountingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP) ++*reinterpret_cast<int*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST(MessagePumpTest, DispatchesWaitingMessagesAndLeavesAQuitMessageForTheHostsLoop) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = CountingProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "TolvaneUiTestCounter";
    RegisterClassA(&windowClass);
    // A message-only window is never shown but still receives posted messages through the thread's
    // queue.
    HWND window = CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    int dispatched = 0;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&dispatched));

    ui::Win32UserInterface userInterface;
    PostMessageA(window, WM_APP, 0, 0);
    PostMessageA(window, WM_APP, 0, 0);
    // WM_QUIT is delivered only once no posted message is left, so both WM_APP messages come first
    // although the quit request is already pending.
    PostQuitMessage(7);
    userInterface.PumpMessages();
    EXPECT_EQ(dispatched, 2);
    // Pumping again with only the quit message waiting must not swallow it either.
    userInterface.PumpMessages();

    MSG message;
    // Unlike GetMessage, PeekMessage returns nonzero for WM_QUIT, so the message and its exit code
    // 7 can be examined.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(message.wParam, 7u);
    // The quit message must be there once only, and the queue is left empty for the tests that
    // follow.
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    DestroyWindow(window);
}

}  // namespace
