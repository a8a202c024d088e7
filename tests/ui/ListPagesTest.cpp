// The list pages of the real settings sheet: the test's thread runs the
// host's "plug-in settings" while a driver thread switches tabs, types into
// the controls, presses the buttons and answers the boxes, then closes the
// sheet; the list and settings files show what was committed.

#include "ui/UiFixture.h"
#include "win32/WindowWatcher.h"

#include "AddressInfo.h"
#include "LoadMessage.h"
#include "Locks.h"
#include "Paths.h"
#include "config/Settings.h"
#include "lists/WhiteList.h"
#include "lists/WordList.h"
#include "resources/ResourceIds.h"
#include "settings/SettingsSheet.h"
#include "settings/win32/SettingsSheetWin32.h"
#include "support/GlobalScopes.h"
#include "support/SettingsFiles.h"
#include "support/TempFolder.h"
#include "ui/win32/Win32UserInterface.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing_support::TempFolder;

constexpr int kWhiteListTab = 2;
constexpr int kOkWordTab = 3;
constexpr int kNgWordTab = 4;

/// Real windows, but the file dialogs answered from a list.
class FileAnsweringUserInterface : public ui::Win32UserInterface {
public:
    std::optional<std::string> ChooseFile(const ui::FileDialogRequest&) override {
        if (m_next >= answers.size()) return std::nullopt;
        return answers[m_next++];
    }
    std::vector<std::optional<std::string>> answers;

private:
    std::size_t m_next = 0;
};

// What the driver thread does to the controls of a page of another thread.
void SetText(HWND page, int id, const std::string& text) {
    SendMessageA(GetDlgItem(page, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void SetCheck(HWND page, int id, bool checked) {
    SendMessageA(GetDlgItem(page, id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

int RowCount(HWND page, int listId) {
    return static_cast<int>(SendMessageA(GetDlgItem(page, listId), LVM_GETITEMCOUNT, 0, 0));
}

int SelectedRow(HWND page, int listId) {
    return static_cast<int>(SendMessageA(GetDlgItem(page, listId), LVM_GETNEXTITEM, -1, LVNI_SELECTED));
}

std::string CellText(HWND page, int listId, int row, int column) {
    char text[1024] = "";
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(GetDlgItem(page, listId), LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    return text;
}

void SelectRow(HWND page, int listId, int row) {
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(GetDlgItem(page, listId), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

/// A notification of the list view as the control sends it to the page.
void NotifyList(HWND page, int listId, UINT code, int column = 0, WORD key = 0) {
    union {
        NMHDR header;
        NMLISTVIEW listView;
        NMLVKEYDOWN keyDown;
    } message = {};
    message.header.hwndFrom = GetDlgItem(page, listId);
    message.header.idFrom = static_cast<UINT_PTR>(listId);
    message.header.code = code;
    if (code == LVN_COLUMNCLICK) message.listView.iSubItem = column;
    if (code == LVN_KEYDOWN) message.keyDown.wVKey = key;
    SendMessageA(page, WM_NOTIFY, static_cast<WPARAM>(listId), reinterpret_cast<LPARAM>(&message));
}

/// Presses a page's button and waits for the message box it shows; the box's
/// content, after `answer` pressed in it. Nothing when no box came.
std::optional<watch::MessageBoxInfo> PressForBox(HWND page, int buttonId, int answer) {
    const std::string caption = watch::WindowText(page);
    watch::PressButton(page, buttonId);
    HWND box = watch::WaitForDialog(caption);
    if (!box) return std::nullopt;
    watch::MessageBoxInfo info = watch::ReadMessageBox(box);
    watch::PressButton(box, answer);
    watch::WaitUntil("the message box to close", [&] { return !IsWindow(box); });
    return info;
}

class ListPagesTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        testing_support::UseSettingsFilesIn(folder);
        for (KestroProfileBase* profile : MainProfileList()) profile->SetDefaults();
        for (KestroProfileBase* profile : PageProfileList()) profile->SetDefaults();
        ClearLists();
        g_settingsLock.emplace();
    }

    void TearDown() override {
        g_settingsLock.reset();
        ClearLists();
        UiFixture::TearDown();
    }

    static void ClearLists() {
        g_whiteList.Clear();
        g_pendingWhiteList.Clear();
        g_ngWordList.Clear();
        g_okWordList.Clear();
    }

    /// Runs the sheet over the host window while `drive` works it from
    /// another thread with the sheet's window; `drive` closes the sheet. A
    /// sheet that does not come, or a failed drive, is dismissed.
    void RunSheet(const std::function<void(HWND sheet)>& drive) {
        const std::string prefix = LoadMessage(IDS_SETTINGS_CAPTION, "");
        std::thread driver([&] {
            HWND sheet = nullptr;
            watch::WaitUntil("the settings sheet", [&] {
                for (HWND dialog : watch::OwnDialogs()) {
                    if (watch::WindowText(dialog).rfind(prefix, 0) == 0) sheet = dialog;
                }
                return sheet != nullptr;
            });
            if (!sheet) {
                ADD_FAILURE() << "no settings sheet";
                return;
            }
            drive(sheet);
            // Whatever the drive left, the sheet must end for the test to go on.
            if (!watch::WaitUntil("the settings sheet to close", [&] { return !IsWindow(sheet); }, 5000)) {
                ADD_FAILURE() << "the sheet stayed open";
                watch::DismissAllDialogs();
                PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
            }
        });
        OnPlugInSetup(userInterface, m_hostWindow);
        driver.join();
    }

    static HWND ShowTab(HWND sheet, int tab) {
        SendMessageA(sheet, PSM_SETCURSEL, tab, 0);
        return reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    }

    TempFolder folder;
    FileAnsweringUserInterface userInterface;

private:
    testing_support::PathTableScope m_paths;
};

TEST_F(ListPagesTest, WhiteListPageEditsTheListAndOkCommitsIt) {
    g_whiteList.AddOrUpdate("old@x.jp", "old note");
    g_whiteList.AddOrUpdate("b.jp", "");
    std::filesystem::create_directory(folder.Native() / "unreadable.txt");
    userInterface.answers = {folder.Core("unreadable.txt"), folder.Core("export.txt")};

    RunSheet([&](HWND sheet) {
        HWND page = ShowTab(sheet, kWhiteListTab);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(RowCount(page, IDC_WHITE_LIST_VIEW), 2);
        // Sorted by type: the address before the domain, with their texts.
        EXPECT_EQ(CellText(page, IDC_WHITE_LIST_VIEW, 0, 0), LoadMessage(IDS_WHITE_LIST_TYPE_ADDRESS));
        EXPECT_EQ(CellText(page, IDC_WHITE_LIST_VIEW, 0, 1), "old@x.jp");
        EXPECT_EQ(CellText(page, IDC_WHITE_LIST_VIEW, 1, 0), LoadMessage(IDS_WHITE_LIST_TYPE_DOMAIN));

        // Add through the fields: a new address, blanks and full-width spaces trimmed.
        SetText(page, IDC_WHITE_LIST_ADDRESS, "\x81\x40 new@x.jp ");
        SetText(page, IDC_WHITE_LIST_NOTE, " a note ");
        watch::PressButton(page, IDC_WHITE_LIST_ADD);
        EXPECT_TRUE(watch::WaitUntil("three rows in the white list", [&] { return RowCount(page, IDC_WHITE_LIST_VIEW) == 3; }));
        EXPECT_EQ(CellText(page, IDC_WHITE_LIST_VIEW, SelectedRow(page, IDC_WHITE_LIST_VIEW), 1), "new@x.jp");

        // Add of a listed address asks; No keeps the note, Yes replaces it.
        SetText(page, IDC_WHITE_LIST_ADDRESS, "old@x.jp");
        SetText(page, IDC_WHITE_LIST_NOTE, "");
        auto box = PressForBox(page, IDC_WHITE_LIST_ADD, IDNO);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text, LoadMessage(IDS_WHITE_LIST_ADD_LISTED));
        EXPECT_EQ(box->icon, LoadIcon(nullptr, IDI_INFORMATION));
        box = PressForBox(page, IDC_WHITE_LIST_ADD, IDYES);
        ASSERT_TRUE(box);

        // Sort by address, then descending; the selected entry stays selected.
        NotifyList(page, IDC_WHITE_LIST_VIEW, LVN_COLUMNCLICK, 1);
        NotifyList(page, IDC_WHITE_LIST_VIEW, LVN_COLUMNCLICK, 1);
        EXPECT_EQ(CellText(page, IDC_WHITE_LIST_VIEW, 0, 1), "old@x.jp");
        EXPECT_EQ(CellText(page, IDC_WHITE_LIST_VIEW, 2, 1), "b.jp");
        EXPECT_EQ(CellText(page, IDC_WHITE_LIST_VIEW, SelectedRow(page, IDC_WHITE_LIST_VIEW), 1), "old@x.jp");

        // A double click puts the selected entry into the fields.
        SelectRow(page, IDC_WHITE_LIST_VIEW, 1);
        NotifyList(page, IDC_WHITE_LIST_VIEW, NM_DBLCLK);
        EXPECT_EQ(watch::WindowText(GetDlgItem(page, IDC_WHITE_LIST_ADDRESS)), "new@x.jp");
        EXPECT_EQ(watch::WindowText(GetDlgItem(page, IDC_WHITE_LIST_NOTE)), "a note");

        // The Delete key on the last row selects the new last row.
        SelectRow(page, IDC_WHITE_LIST_VIEW, 2);
        NotifyList(page, IDC_WHITE_LIST_VIEW, LVN_KEYDOWN, 0, VK_DELETE);
        EXPECT_EQ(RowCount(page, IDC_WHITE_LIST_VIEW), 2);
        EXPECT_EQ(SelectedRow(page, IDC_WHITE_LIST_VIEW), 1);

        // A file that cannot be read keeps the list and says so.
        box = PressForBox(page, IDC_WHITE_LIST_IMPORT, IDOK);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->icon, LoadIcon(nullptr, IDI_ERROR));
        EXPECT_EQ(box->text, LoadMessage(IDS_WHITE_LIST_IMPORT_FAILED, folder.Core("unreadable.txt").c_str()));
        EXPECT_EQ(RowCount(page, IDC_WHITE_LIST_VIEW), 2);

        // Export writes the working list as the list's own save would.
        box = PressForBox(page, IDC_WHITE_LIST_EXPORT, IDOK);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text, LoadMessage(IDS_WHITE_LIST_EXPORTED));

        EXPECT_TRUE(watch::TakeScreenshot("list-page-white-list"));
        PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    });

    const std::string committed = "new@x.jp\ta note\r\nold@x.jp\t\r\n";
    EXPECT_EQ(folder.Read("WhiteList.txt"), committed);
    EXPECT_EQ(folder.Read("export.txt"), committed);
    const std::string env = folder.Read("TolvaneEnv.ini");
    EXPECT_NE(env.find("SortItemName=EmailAddr"), std::string::npos) << env;
    EXPECT_NE(env.find("SortIsAscending=False"), std::string::npos) << env;
}

TEST_F(ListPagesTest, WhiteListUpdateSortImportAndDeleteTheOnlyRow) {
    g_whiteList.AddOrUpdate("a@x.jp", "kept");
    folder.Write("import.txt", "only@x.jp\tfrom a file\r\n");
    userInterface.answers = {folder.Core("import.txt")};

    RunSheet([&](HWND sheet) {
        HWND page = ShowTab(sheet, kWhiteListTab);
        ASSERT_NE(page, nullptr);
        auto firstTwo = [&] {
            return CellText(page, IDC_WHITE_LIST_VIEW, 0, 1) + " " + CellText(page, IDC_WHITE_LIST_VIEW, 1, 1);
        };

        // Update of an unlisted address asks: No adds nothing, Yes adds it.
        SetText(page, IDC_WHITE_LIST_ADDRESS, "u@x.jp");
        SetText(page, IDC_WHITE_LIST_NOTE, "new");
        auto box = PressForBox(page, IDC_WHITE_LIST_UPDATE, IDNO);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text, LoadMessage(IDS_WHITE_LIST_UPDATE_UNLISTED));
        EXPECT_EQ(RowCount(page, IDC_WHITE_LIST_VIEW), 1);
        box = PressForBox(page, IDC_WHITE_LIST_UPDATE, IDYES);
        ASSERT_TRUE(box);
        EXPECT_EQ(RowCount(page, IDC_WHITE_LIST_VIEW), 2);
        // Update of a listed address stores at once.
        SetText(page, IDC_WHITE_LIST_NOTE, "changed");
        watch::PressButton(page, IDC_WHITE_LIST_UPDATE);
        EXPECT_TRUE(watch::WaitUntil("the changed note in the selected row", [&] {
            return CellText(page, IDC_WHITE_LIST_VIEW, SelectedRow(page, IDC_WHITE_LIST_VIEW), 2) == "changed";
        }));

        // Each column, then the same one again for the other direction.
        const struct {
            int column;
            const char* order;
        } clicks[] = {{1, "a@x.jp u@x.jp"}, {1, "u@x.jp a@x.jp"}, {2, "u@x.jp a@x.jp"},
                      {2, "a@x.jp u@x.jp"}, {0, "a@x.jp u@x.jp"}, {0, "u@x.jp a@x.jp"}};
        for (const auto& click : clicks) {
            NotifyList(page, IDC_WHITE_LIST_VIEW, LVN_COLUMNCLICK, click.column);
            EXPECT_EQ(firstTwo(), click.order) << click.column;
            EXPECT_EQ(CellText(page, IDC_WHITE_LIST_VIEW, SelectedRow(page, IDC_WHITE_LIST_VIEW), 1), "u@x.jp");
        }

        // Import replaces the whole working list.
        box = PressForBox(page, IDC_WHITE_LIST_IMPORT, IDOK);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text, LoadMessage(IDS_WHITE_LIST_IMPORTED));
        EXPECT_EQ(RowCount(page, IDC_WHITE_LIST_VIEW), 1);
        EXPECT_EQ(CellText(page, IDC_WHITE_LIST_VIEW, 0, 1), "only@x.jp");

        // Deleting the only row leaves nothing selected and Delete disabled;
        // the button then says that nothing is selected.
        SelectRow(page, IDC_WHITE_LIST_VIEW, 0);
        EXPECT_TRUE(watch::WaitUntil("the delete button to be enabled", [&] { return IsWindowEnabled(GetDlgItem(page, IDC_WHITE_LIST_DELETE)); }));
        watch::PressButton(page, IDC_WHITE_LIST_DELETE);
        EXPECT_TRUE(watch::WaitUntil("an empty white list", [&] { return RowCount(page, IDC_WHITE_LIST_VIEW) == 0; }));
        EXPECT_EQ(SelectedRow(page, IDC_WHITE_LIST_VIEW), -1);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_WHITE_LIST_DELETE)));
        EnableWindow(GetDlgItem(page, IDC_WHITE_LIST_DELETE), TRUE);
        box = PressForBox(page, IDC_WHITE_LIST_DELETE, IDOK);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text, LoadMessage(IDS_WHITE_LIST_DELETE_NONE_SELECTED));
        PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    });

    EXPECT_EQ(folder.Read("WhiteList.txt"), "");
    EXPECT_TRUE(std::filesystem::exists(folder.Native() / "WhiteList.txt"));
    EXPECT_EQ(g_whiteList.Count(), 0);
}

TEST_F(ListPagesTest, WordPagesEditTheirListsAndTestAPattern) {
    struct Page {
        int tab;
        int list, word, regex, matchCase, testText, test, add, useList;
        unsigned badPattern, matched;
        const char* shot;
        const char* file;
    } pages[] = {
        {kOkWordTab, IDC_OK_LIST_VIEW, IDC_OK_WORD, IDC_OK_REGEX, IDC_OK_MATCH_CASE, IDC_OK_TEST_TEXT, IDC_OK_TEST,
         IDC_OK_ADD, IDC_OK_USE_LIST, IDS_OK_TEST_BAD_PATTERN, IDS_OK_TEST_MATCHED, "list-page-ok-words",
         "OkWordList.txt"},
        {kNgWordTab, IDC_NG_LIST_VIEW, IDC_NG_WORD, IDC_NG_REGEX, IDC_NG_MATCH_CASE, IDC_NG_TEST_TEXT, IDC_NG_TEST,
         IDC_NG_ADD, IDC_NG_USE_LIST, IDS_NG_TEST_BAD_PATTERN, IDS_NG_TEST_MATCHED, "list-page-ng-words",
         "NgWordList.txt"},
    };
    g_ngWordList.AddOrUpdate("listed", WordTargetSubject, false, false);

    RunSheet([&](HWND sheet) {
        for (const Page& p : pages) {
            SCOPED_TRACE(p.file);
            HWND page = ShowTab(sheet, p.tab);
            ASSERT_NE(page, nullptr);

            // A broken pattern: the stop icon and the error text at the end.
            SetText(page, p.word, "(unclosed");
            SetCheck(page, p.regex, true);
            SetText(page, p.testText, "text");
            auto box = PressForBox(page, p.test, IDOK);
            ASSERT_TRUE(box);
            EXPECT_EQ(box->icon, LoadIcon(nullptr, IDI_ERROR));
            EXPECT_EQ(box->text, LoadMessage(p.badPattern, "regular expression error"));

            // The case box decides whether other letter case matches.
            SetText(page, p.word, "^Sale");
            SetText(page, p.testText, "SALE today");
            box = PressForBox(page, p.test, IDOK);
            ASSERT_TRUE(box);
            EXPECT_EQ(box->text, LoadMessage(p.matched));
            SetCheck(page, p.matchCase, true);
            box = PressForBox(page, p.test, IDOK);
            ASSERT_TRUE(box);
            EXPECT_EQ(box->icon, LoadIcon(nullptr, IDI_QUESTION));

            const int before = RowCount(page, p.list);
            watch::PressButton(page, p.add);
            EXPECT_TRUE(watch::WaitUntil("one more row in the list", [&] { return RowCount(page, p.list) == before + 1; }));
            SetCheck(page, p.useList, true);
            watch::PressButton(page, p.useList);
            EXPECT_TRUE(watch::TakeScreenshot(p.shot));
        }
        PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    });

    EXPECT_EQ(folder.Read("OkWordList.txt"), "^Sale\tAll\tRegex\tCase\r\n");
    EXPECT_EQ(folder.Read("NgWordList.txt"), "^Sale\tAll\tRegex\tCase\r\nlisted\tSubject\tText\tIgnoreCase\r\n");
    EXPECT_TRUE(g_okWordProfile.IsUsed());
    EXPECT_TRUE(g_ngWordProfile.IsUsed());
}

TEST_F(ListPagesTest, OnlyAClickFiresAButtonNotAnEditNotificationWithItsId) {
    g_whiteList.AddOrUpdate("old@x.jp", "");
    // Each case sends a page a WM_COMMAND with a button's id and an edit
    // control's notification code; the button's action, had it run, would
    // have added or deleted a row without a box. A click then does it.
    struct Case {
        const char* name;
        int tab, list, field;
        const char* text;
        int button;
        WORD code;
        int rowsAfterClick;
    };
    const Case cases[] = {
        {"white list add", kWhiteListTab, IDC_WHITE_LIST_VIEW, IDC_WHITE_LIST_ADDRESS, "new@x.jp", IDC_WHITE_LIST_ADD,
         EN_CHANGE, 2},
        {"white list delete", kWhiteListTab, IDC_WHITE_LIST_VIEW, IDC_WHITE_LIST_ADDRESS, "", IDC_WHITE_LIST_DELETE,
         EN_SETFOCUS, 1},
        {"NG word add", kNgWordTab, IDC_NG_LIST_VIEW, IDC_NG_WORD, "spam", IDC_NG_ADD, EN_KILLFOCUS, 1},
    };
    RunSheet([&](HWND sheet) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            HWND page = ShowTab(sheet, c.tab);
            ASSERT_NE(page, nullptr);
            SetText(page, c.field, c.text);
            SelectRow(page, c.list, 0);
            const int rows = RowCount(page, c.list);
            SendMessageA(page, WM_COMMAND, MAKEWPARAM(c.button, c.code),
                         reinterpret_cast<LPARAM>(GetDlgItem(page, c.button)));
            EXPECT_EQ(RowCount(page, c.list), rows);
            watch::PressButton(page, c.button);
            EXPECT_TRUE(watch::WaitUntil("the click's change of rows",
                                         [&] { return RowCount(page, c.list) == c.rowsAfterClick; }));
        }
        PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    });
}

TEST_F(ListPagesTest, CancelKeepsTheListsAndOnlyTheDisplaySettings) {
    g_whiteList.AddOrUpdate("a@x.jp", "");
    RunSheet([&](HWND sheet) {
        HWND page = ShowTab(sheet, kWhiteListTab);
        ASSERT_NE(page, nullptr);
        SetText(page, IDC_WHITE_LIST_ADDRESS, "new@x.jp");
        watch::PressButton(page, IDC_WHITE_LIST_ADD);
        EXPECT_TRUE(watch::WaitUntil("two rows in the white list", [&] { return RowCount(page, IDC_WHITE_LIST_VIEW) == 2; }));
        NotifyList(page, IDC_WHITE_LIST_VIEW, LVN_COLUMNCLICK, 2);
        SendMessageA(GetDlgItem(page, IDC_WHITE_LIST_VIEW), LVM_SETCOLUMNWIDTH, 1, 111);
        PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    });
    EXPECT_FALSE(std::filesystem::exists(folder.Native() / "WhiteList.txt"));
    EXPECT_FALSE(g_whiteList.Contains("new@x.jp"));
    const std::string env = folder.Read("TolvaneEnv.ini");
    EXPECT_NE(env.find("SortItemName=Note"), std::string::npos) << env;
    EXPECT_NE(env.find("EmailAddrItemWidth=111"), std::string::npos) << env;
}

}  // namespace
