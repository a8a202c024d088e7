// The plug-in's submenu in the host's context menu: where it goes, what it
// holds, and which items are greyed without a selection.
#include "CommandTestFixture.h"
#include "MenuTree.h"

#include "CallingConvention.h"
#include "LoadMessage.h"
#include "commands/ContextMenu.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Calls BKC_OnMenuInit as the host would and checks the result from two sides: the simulated menu
// tree it fills and the commands recorded in `host.registered`. The fixture resets
// g_contextMenuProfile to its defaults before each test, so a test that needs other settings sets
// them before the call. Menu kind 1 is the one that gets the submenu; the kinds 0 and 2 must leave
// both the tree and the registrations empty-handed. The items and the registrations are tied
// together by command id, and the enabling callbacks found among the registrations are then called
// directly to read the greyed state.
extern "C" int TOLVANE_HOST_CALL BKC_OnMenuInit(void* window, void* menu, int menuKind);

namespace {

using testing_support::CommandTest;
using testing_support::FakeHost;

// The host's menu before the plug-in adds to it: A, B, C.
void AddHostItems(hostsim::MenuTree& menu) {
    // Position -1 appends, which gives the order A, B, C. All three share the id 1, because the
    // tests tell host items apart by their text alone.
    for (const char* text : {"A", "B", "C"}) menu.InsertCommand(-1, 1, text);
}

// The host menu's items in one line: "-" a separator, "[T]" the plug-in's popup.
std::string Layout(const hostsim::MenuTree& menu) {
    std::string layout;
    for (const hostsim::MenuItem& item : menu.items) {
        // The space goes in front of each item but the first, so the line has no blank at either
        // end and an empty menu gives an empty string.
        if (!layout.empty()) layout += ' ';
        switch (item.kind) {
        case hostsim::MenuItem::Kind::Separator: layout += '-'; break;
        case hostsim::MenuItem::Kind::Popup: layout += "[" + item.text + "]"; break;
        case hostsim::MenuItem::Kind::Command: layout += item.text; break;
        }
    }
    return layout;
}

using ContextMenuTest = CommandTest;

TEST_F(ContextMenuTest, PlacementFollowsTheSettings) {
    // `upper` and `lower` ask for a separator above and below the popup.
    struct Case {
        int contextMenuPosition;
        int menuPosition;
        bool upper;
        bool lower;
        const char* layout;
    };
    // With MenuPosition the item number counts from zero: 1 puts the popup before B, giving "A -
    // [T] - B C". Negative numbers and 99, which is past the three host items, put it at the end,
    // and so does the setting 7, which is none of the named ones. MenuTop and MenuBottom ignore
    // the item number.
    const Case cases[] = {
        {MenuTop, 5, true, true, "- [bsfilter (Tolvane)] - A B C"},
        {MenuBottom, 1, true, true, "A B C - [bsfilter (Tolvane)] -"},
        {MenuBottom, 0, true, false, "A B C - [bsfilter (Tolvane)]"},
        {MenuPosition, 1, true, true, "A - [bsfilter (Tolvane)] - B C"},
        {MenuPosition, 2, false, false, "A B [bsfilter (Tolvane)] C"},
        {MenuPosition, 0, false, true, "[bsfilter (Tolvane)] - A B C"},
        {MenuPosition, -1, true, true, "A B C - [bsfilter (Tolvane)] -"},
        {MenuPosition, -7, true, true, "A B C - [bsfilter (Tolvane)] -"},
        {MenuPosition, 99, true, true, "A B C - [bsfilter (Tolvane)] -"},
        {7, 1, false, true, "A B C [bsfilter (Tolvane)] -"},
    };
    for (const Case& c : cases) {
        g_contextMenuProfile.Set({c.contextMenuPosition, c.menuPosition, c.upper, c.lower});
        // The call adds to the tree it is given, so each row starts from a new one.
        hostsim::MenuTree menu;
        AddHostItems(menu);
        EXPECT_EQ(BKC_OnMenuInit(FakeHost::MainWindow(), static_cast<HostMenu*>(&menu), 1), 0);
        EXPECT_EQ(Layout(menu), c.layout) << "position setting " << c.contextMenuPosition << ", item "
                                          << c.menuPosition;
    }
}

TEST_F(ContextMenuTest, OtherMenusAreLeftAlone) {
    // The fake host lives through both passes, so a command registered by the first kind would
    // still be seen in the second.
    for (int kind : {0, 2}) {
        hostsim::MenuTree menu;
        AddHostItems(menu);
        EXPECT_EQ(BKC_OnMenuInit(FakeHost::MainWindow(), static_cast<HostMenu*>(&menu), kind), 0);
        EXPECT_EQ(Layout(menu), "A B C");
        EXPECT_TRUE(host.registered.empty());
        EXPECT_TRUE(Transcript().empty());
    }
}

TEST_F(ContextMenuTest, SubmenuHoldsTheCommandsInOrder) {
    hostsim::MenuTree menu;
    AddHostItems(menu);
    BKC_OnMenuInit(FakeHost::MainWindow(), static_cast<HostMenu*>(&menu), 1);
    // With the default settings the popup has to be the last item. The check is fatal because the
    // next line follows the popup pointer.
    ASSERT_EQ(menu.items.back().kind, hostsim::MenuItem::Kind::Popup);
    const hostsim::MenuTree& submenu = *menu.items.back().popup;

    // 0 stands for a separator; a negative id is an item that is always enabled.
    const int expected[] = {IDS_MENU_PROCESS_AS_SPAM, IDS_MENU_JUDGE_AND_PROCESS, 0, IDS_MENU_JUDGE_ONE_MAIL, 0,
                            IDS_MENU_ADD_SPAM, IDS_MENU_ADD_CLEAN, 0, IDS_MENU_SUB_SPAM, IDS_MENU_SUB_CLEAN, 0,
                            -IDS_MENU_UPDATE_DB, -IDS_MENU_SHOW_DB_STATUS, 0, IDS_MENU_REMOVE_SPAM_HEADER, 0,
                            IDS_MENU_ADD_SENDER_TO_WHITE_LIST, IDS_MENU_ADD_SENDER_DOMAIN_TO_WHITE_LIST, 0,
                            IDS_MENU_REMOVE_SENDER_FROM_WHITE_LIST, IDS_MENU_REMOVE_SENDER_DOMAIN_FROM_WHITE_LIST, 0,
                            IDS_MENU_REGISTER_SENDER_AS_NG_WORD, IDS_MENU_REGISTER_SUBJECT_AS_NG_WORD, 0,
                            IDS_MENU_REGISTER_SENDER_AS_OK_WORD, IDS_MENU_REGISTER_SUBJECT_AS_OK_WORD, 0,
                            IDS_MENU_NOT_SPAM};
    // Both size checks are fatal because the loop indexes `expected` and `host.registered` without
    // looking at their ends. The table has 29 entries, 10 of them separators, which leaves the 19
    // registrations.
    ASSERT_EQ(submenu.items.size(), std::size(expected));
    ASSERT_EQ(host.registered.size(), 19u);
    // Advances on commands only, so it falls behind `i` by one for each separator passed: item 3
    // follows the separator at item 2 and is registration 2.
    std::size_t registration = 0;
    for (std::size_t i = 0; i < submenu.items.size(); ++i) {
        const hostsim::MenuItem& item = submenu.items[i];
        if (expected[i] == 0) {
            EXPECT_EQ(item.kind, hostsim::MenuItem::Kind::Separator) << "item " << i;
            continue;
        }
        const unsigned id = static_cast<unsigned>(expected[i] < 0 ? -expected[i] : expected[i]);
        const FakeHost::Registered& registered = host.registered[registration];
        EXPECT_EQ(item.kind, hostsim::MenuItem::Kind::Command) << "item " << i;
        EXPECT_EQ(item.text, LoadMessage(id)) << "item " << i;
        EXPECT_FALSE(item.text.empty());
        EXPECT_EQ(item.commandId, FakeHost::CommandId(registration)) << "item " << i;
        EXPECT_EQ(registered.text, item.text);
        EXPECT_EQ(registered.target, 1);
        EXPECT_NE(registered.command, nullptr);
        // An item that is always enabled registers no enabling callback at all, which is what the
        // negative ids in the table stand for.
        EXPECT_EQ(registered.enabling != nullptr, expected[i] > 0) << "item " << i;
        ++registration;
    }
}

TEST_F(ContextMenuTest, SelectionGreysTheMailCommands) {
    hostsim::MenuTree menu;
    AddHostItems(menu);
    BKC_OnMenuInit(FakeHost::MainWindow(), static_cast<HostMenu*>(&menu), 1);
    for (const FakeHost::Registered& registered : host.registered) {
        if (registered.enabling) {
            // The callback answers 1 for greyed and 0 for enabled.
            EXPECT_EQ(registered.enabling(FakeHost::MainWindow(), 0), 1u) << registered.text;
        }
    }
    // The menu is not built again: the same callbacks must now answer differently, so they have to
    // look at the selection when they are called.
    host.Select(Mail("a@b.test"));
    for (const FakeHost::Registered& registered : host.registered) {
        if (registered.enabling) {
            EXPECT_EQ(registered.enabling(FakeHost::MainWindow(), 0), 0u) << registered.text;
        }
    }
}

}  // namespace
