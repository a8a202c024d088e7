// The white list and word list pages' logic over the sheet's working copy,
// with the page window kept as values and the boxes and file dialogs
// answered by the scripted user interface.

#include "LoadMessage.h"
#include "ResourceModule.h"
#include "platform/Module.h"
#include "resources/ResourceIds.h"
#include "settings/WhiteListPage.h"
#include "settings/WordListPage.h"
#include "support/TempFolder.h"
#include "ui/ScriptedUserInterface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using testing_support::TempFolder;
using ui::Answer;

/// The page window as the logic left it.
class FakeWindow : public ListPageWindow {
public:
    // A made-up value that is compared but not used as a window: it must come back as the owner of
    // the message boxes and as "owner=0x120" in the file dialog requests.
    ui::WindowHandle Handle() const override { return reinterpret_cast<ui::WindowHandle>(0x120); }
    int SelectedRow() const override { return selected; }
    void ShowRows(int count) override { rows = count; }
    // Writes the field SelectedRow() reads, so a test can set the field to play the user's click
    // and afterwards read from it the row the logic chose.
    void SelectRow(int row) override { selected = row; }
    void ShowSortMark(int column, bool ascending) override {
        markColumn = column;
        markAscending = ascending;
    }
    void FocusControl(ListControl control) override { focused = control; }
    void EnableControl(ListControl control, bool enable) override { enabled[control] = enable; }

    // As in a list control, -1 stands for no selected row.
    int selected = -1;
    // Stays -1 until ShowRows() is called, which tells a list that was not redrawn from one
    // redrawn with 0 rows.
    int rows = -1;
    int markColumn = -1;
    bool markAscending = false;
    // Empty until the logic moves the focus, so a test can also check that the focus was left
    // where it was.
    std::optional<ListControl> focused;
    // Holds the last state set for each control; operator[] gives false for a control that is not
    // in it.
    std::map<ListControl, bool> enabled;
};

// The dialog procs are built on the page state, which points to the working copy and the scripted
// user interface. A test fills the copy, calls what a button or click would call, and then looks
// at the copy, the window's values and the recorded boxes.
class ListPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The two module handles are globals that outlive the test, so TearDown() has to put them
        // back for the tests that run after it.
        m_savedOwn = g_ownModule;
        m_savedResource = g_resourceModule;
        g_ownModule = g_resourceModule = platform::MainProgramModule();
        // The page keeps the addresses of these two members. Answers() and the tests assign a new
        // value to userInterface in place, so the pointer stays valid and the page sees the new
        // script at once.
        page.copy = &copy;
        page.userInterface = &userInterface;
        page.caption = "Page";
    }

    void TearDown() override {
        g_ownModule = m_savedOwn;
        g_resourceModule = m_savedResource;
    }

    /// Answers the message boxes still to come.
    void Answers(std::vector<Answer> answers) { userInterface = ui::ScriptedUserInterface(std::move(answers)); }

    // Gives the keys in the order of the list, without sorting them, so that the tests can check
    // the sort order with it.
    std::vector<std::string> Addresses() const {
        std::vector<std::string> keys;
        for (const WhiteListEntry& e : copy.whiteList.Entries()) keys.push_back(e.emailAddr);
        return keys;
    }

    // Takes the list as a parameter because the working copy holds two word lists, for OK words
    // and for NG words.
    std::vector<std::string> Words(const WordList& list) const {
        std::vector<std::string> keys;
        for (const WordEntry& e : list.Entries()) keys.push_back(e.text);
        return keys;
    }

    // The test framework builds a new fixture for each test, so the lists and profiles in here
    // start fresh every time.
    SettingsWorkingCopy copy;
    SettingsPageState page;
    ui::ScriptedUserInterface userInterface;
    FakeWindow window;

private:
    platform::ModuleHandle m_savedOwn = nullptr;
    platform::ModuleHandle m_savedResource = nullptr;
};

TEST(ListPageFields, TrimsWhatEachFieldDrops) {
    struct Case {
        std::string typed, address, note;
    } cases[] = {
        {"  a@b.jp\t", "a@b.jp", "a@b.jp"},
        // Full-width spaces leave the address, not the note.
        {"\x81\x40 a@b.jp\x81\x40", "a@b.jp", "\x81\x40 a@b.jp\x81\x40"},
        // Inner blanks stay.
        {" x \x81\x40 y ", "x \x81\x40 y", "x \x81\x40 y"},
        // "ァ" ends in 0x40: it is no half of a full-width space.
        {"a\x83\x40", "a\x83\x40", "a\x83\x40"},
        {"\x83\x40\x81\x40", "\x83\x40", "\x83\x40\x81\x40"},
        // Pasted line breaks and TABs inside make one line, never a second
        // field or entry in the list file.
        {"\r\nx\r\n", "x", "x"},
        {"a@b.jp\tTaro\r\n Yamada", "a@b.jp Taro Yamada", "a@b.jp Taro Yamada"},
        {"x\ry\nz\t", "x y z", "x y z"},
        {"\x81\x40\x81\x40", "", "\x81\x40\x81\x40"},
    };
    // The note column serves two functions: a note and a word are trimmed by the same rule, and
    // the address alone also loses full-width spaces at its ends. A field of nothing but
    // full-width spaces is therefore an empty address but not an empty note.
    for (const Case& c : cases) {
        EXPECT_EQ(TrimAddressField(c.typed), c.address) << c.typed;
        EXPECT_EQ(TrimNoteField(c.typed), c.note) << c.typed;
        EXPECT_EQ(TrimWordField(c.typed), c.note) << c.typed;
    }
}

TEST_F(ListPageTest, AddAndUpdateAskBeforeTheyReplaceOrAdd) {
    struct Case {
        const char* what;
        bool update;
        std::string address;
        std::vector<Answer> answers;
        unsigned question;  // 0 for none
        bool stored;
    } cases[] = {
        {"add of a new address", false, "new@b.jp", {}, 0, true},
        {"add of a listed address, yes", false, "old@b.jp", {Answer::Yes}, IDS_WHITE_LIST_ADD_LISTED, true},
        {"add of a listed address, no", false, "old@b.jp", {Answer::No}, IDS_WHITE_LIST_ADD_LISTED, false},
        {"update of a listed address", true, "old@b.jp", {}, 0, true},
        {"update of a new address, yes", true, "new@b.jp", {Answer::Yes}, IDS_WHITE_LIST_UPDATE_UNLISTED, true},
        {"update of a new address, no", true, "new@b.jp", {Answer::No}, IDS_WHITE_LIST_UPDATE_UNLISTED, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list is built anew for each row. The old note has a text, so that a replaced note,
        // which becomes empty, can be told from a kept one.
        copy.whiteList.Clear();
        copy.whiteList.AddOrUpdate("old@b.jp", "old note");
        copy.whiteList.AddOrUpdate("z.jp", "");
        copy.whiteList.SetSortColumn(1);
        // Replacing the script also drops the boxes recorded for the row before, which the count
        // of boxes below relies on.
        Answers(c.answers);
        window = FakeWindow();
        CWhiteListDialogProc proc(page);
        // A note left empty replaces the old one too.
        if (c.update) {
            // The address comes with a full-width space before it and a blank after it, while the
            // checks look for the bare one. It must be trimmed before it is looked up, or a listed
            // address would pass for a new one.
            proc.Update(window, "\x81\x40" + c.address + " ", "");
        } else {
            proc.Add(window, "\x81\x40" + c.address + " ", "");
        }

        const auto& boxes = userInterface.MessageBoxes();
        if (c.question) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, LoadMessage(c.question));
            EXPECT_EQ(boxes[0].caption, "Page");
            EXPECT_EQ(boxes[0].owner, window.Handle());
            EXPECT_EQ(boxes[0].buttons, ui::Buttons::YesNo);
            EXPECT_EQ(boxes[0].icon, ui::Icon::Information);
        } else {
            EXPECT_TRUE(boxes.empty());
        }
        const bool listed = copy.whiteList.Contains(c.address);
        if (c.stored) {
            ASSERT_TRUE(listed);
            EXPECT_EQ(copy.whiteList.EntryAt(copy.whiteList.IndexOf(c.address)).note, "");
            EXPECT_EQ(window.rows, copy.whiteList.Count());
            EXPECT_EQ(window.selected, copy.whiteList.IndexOf(c.address));
            EXPECT_EQ(window.enabled[ListControl::Delete], true);
            EXPECT_EQ(window.focused, std::nullopt);
        } else {
            EXPECT_EQ(listed, c.address == "old@b.jp");
            if (listed) {
                EXPECT_EQ(copy.whiteList.EntryAt(copy.whiteList.IndexOf(c.address)).note, "old note");
            }
            // A No sends the user back to the key field to correct it. The list is not redrawn, so
            // the row count keeps its starting value of -1.
            EXPECT_EQ(window.focused, ListControl::KeyField);
            EXPECT_EQ(window.rows, -1);
        }
        // Stored or not, the list is in its sort order.
        std::vector<std::string> sorted = Addresses();
        // Sorting a copy and comparing it with the list shows that the list was in order already.
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(Addresses(), sorted);
    }
}

TEST_F(ListPageTest, AnEmptyKeyIsRefusedByEveryButton) {
    CWhiteListDialogProc white(page);
    CNgWordListDialogProc ng(page);
    WordFields blank;
    // Only blanks, a TAB and a line break, which TrimWordField() takes off completely; the key
    // counts as empty after trimming, not as typed.
    blank.word = " \t\r\n";
    white.Add(window, "\x81\x40 \t", "note");
    white.Update(window, "", "note");
    ng.Add(window, blank);
    ng.Update(window, blank);
    ng.Test(window, blank, "text");
    const auto& boxes = userInterface.MessageBoxes();
    // Five calls give five boxes in the order of the calls: two from the white list page, then
    // three from the word page, whose Test() refuses an empty word like the other buttons.
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_EQ(boxes[0].text, LoadMessage(IDS_WHITE_LIST_ADDRESS_EMPTY));
    EXPECT_EQ(boxes[1].text, LoadMessage(IDS_WHITE_LIST_ADDRESS_EMPTY));
    for (int i = 2; i < 5; ++i) EXPECT_EQ(boxes[i].text, LoadMessage(IDS_NG_WORD_EMPTY)) << i;
    for (const auto& box : boxes) EXPECT_EQ(box.icon, ui::Icon::Information);
    // The last call was Test(). With an empty word it goes to the key field, while a test that was
    // carried out ends in the test field.
    EXPECT_EQ(window.focused, ListControl::KeyField);
    EXPECT_EQ(copy.whiteList.Count(), 0);
    EXPECT_EQ(copy.ngWordList.Count(), 0);
}

TEST_F(ListPageTest, DeleteSelectsTheSameRowOrTheOneBefore) {
    struct Case {
        int entries;
        int selected;
        bool fromKey;
        int selectedAfter;
        int countAfter;
        bool box;
    } cases[] = {
        {3, 0, false, 0, 2, false},  // the first row: the next one moves up
        {3, 1, true, 1, 2, false},
        {3, 2, false, 1, 2, false},  // the last row: the new last row
        {1, 0, false, -1, 0, false},  // the only row: nothing selected
        {2, -1, false, -1, 2, true},  // nothing selected, the button says so
        {2, -1, true, -1, 2, false},  // the key does nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.entries) + " entries, row " + std::to_string(c.selected));
        copy.whiteList.Clear();
        for (int i = 0; i < c.entries; ++i) copy.whiteList.AddOrUpdate("a" + std::to_string(i) + "@b.jp", "");
        userInterface = ui::ScriptedUserInterface();
        window = FakeWindow();
        window.selected = c.selected;
        // Read before the deletion, since afterwards the row holds the next entry or none at all.
        const std::string removed = copy.whiteList.EntryAt(c.selected).emailAddr;
        CWhiteListDialogProc(page).Delete(window, c.fromKey);
        EXPECT_EQ(copy.whiteList.Count(), c.countAfter);
        if (c.selected >= 0) {
            EXPECT_FALSE(copy.whiteList.Contains(removed));
        }
        // With three entries and row 2 deleted, two rows are left and the last is row 1, so the
        // selection moves there. With row 0 deleted, the old row 1 has become row 0 and is
        // selected.
        EXPECT_EQ(window.selected, c.selectedAfter);
        if (c.countAfter != c.entries) {
            EXPECT_EQ(window.rows, c.countAfter);
            // The Delete button stays enabled only while a row is selected, so deleting the only
            // entry turns it off.
            EXPECT_EQ(window.enabled[ListControl::Delete], c.selectedAfter >= 0);
        }
        // With nothing selected, the button and the key part ways: the button answers with a box,
        // the key stays silent.
        ASSERT_EQ(userInterface.MessageBoxes().size(), c.box ? 1u : 0u);
        if (c.box) {
            EXPECT_EQ(userInterface.MessageBoxes()[0].text, LoadMessage(IDS_WHITE_LIST_DELETE_NONE_SELECTED));
        }
    }
}

TEST_F(ListPageTest, ColumnClickSortsAndKeepsTheSelectedEntry) {
    copy.whiteList.AddOrUpdate("b@x.jp", "3");
    copy.whiteList.AddOrUpdate("a.jp", "1");
    copy.whiteList.AddOrUpdate("c@x.jp", "2");
    copy.whiteList.Sort();  // by type: b@x.jp, c@x.jp, a.jp
    CWhiteListDialogProc proc(page);
    // Opening the page marks the column the list is sorted by already, here the type, ascending.
    proc.Open(window);
    EXPECT_EQ(window.markColumn, 0);
    EXPECT_TRUE(window.markAscending);
    // The window knows only row numbers, so the test follows one entry through all the clicks by
    // its address.
    window.selected = copy.whiteList.IndexOf("c@x.jp");

    struct Step {
        int column;
        int sortColumn;
        bool ascending;
        std::vector<std::string> order;
    } steps[] = {
        {1, 1, true, {"a.jp", "b@x.jp", "c@x.jp"}},   // another column: ascending
        {1, 1, false, {"c@x.jp", "b@x.jp", "a.jp"}},  // the same again: descending
        {2, 2, true, {"a.jp", "c@x.jp", "b@x.jp"}},
        {0, 0, true, {"b@x.jp", "c@x.jp", "a.jp"}},
        {0, 0, false, {"a.jp", "c@x.jp", "b@x.jp"}},
        {7, 0, true, {"b@x.jp", "c@x.jp", "a.jp"}},  // no such column: the type
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("column " + std::to_string(s.column));
        proc.ColumnClick(window, s.column);
        EXPECT_EQ(copy.whiteList.GetSortColumn(), s.sortColumn);
        EXPECT_EQ(copy.whiteList.GetSortAscending(), s.ascending);
        EXPECT_EQ(Addresses(), s.order);
        EXPECT_EQ(window.markColumn, s.sortColumn);
        EXPECT_EQ(window.markAscending, s.ascending);
        EXPECT_EQ(copy.whiteList.EntryAt(window.selected).emailAddr, "c@x.jp");
    }
    // Without a selection there is no entry to follow, and sorting must not select one.
    window.selected = -1;
    proc.ColumnClick(window, 1);
    EXPECT_EQ(window.selected, -1);
}

TEST_F(ListPageTest, CellTextsOfEachColumn) {
    copy.whiteList.AddOrUpdate("a@b.jp", "mail note");
    copy.whiteList.AddOrUpdate("b.jp", "domain note");
    CWhiteListDialogProc white(page);
    // The type column has an image, 0 for an address and 1 for a domain; the other columns give
    // -1. Row 5 lies past the two entries and must give an empty cell, not a failure.
    struct WhiteCell {
        int row, column;
        std::string text;
        int image;
    } whiteCells[] = {
        {0, 0, LoadMessage(IDS_WHITE_LIST_TYPE_ADDRESS), 0}, {1, 0, LoadMessage(IDS_WHITE_LIST_TYPE_DOMAIN), 1},
        {0, 1, "a@b.jp", -1},  {0, 2, "mail note", -1}, {1, 1, "b.jp", -1}, {1, 2, "domain note", -1},
        {5, 1, "", -1},
    };
    for (const WhiteCell& c : whiteCells) {
        const ListCellText cell = white.CellText(c.row, c.column);
        EXPECT_EQ(cell.text, c.text) << c.row << "," << c.column;
        EXPECT_EQ(cell.image, c.image) << c.row << "," << c.column;
    }

    copy.okWordList.AddOrUpdate("all", WordTargetAll, false, false);
    copy.okWordList.AddOrUpdate("subject", WordTargetSubject, true, false);
    copy.okWordList.AddOrUpdate("sender", WordTargetFromname, false, true);
    // Target 9 is none of the known ones. Its row is shown with the text for both targets, and the
    // flags keep their marks.
    copy.okWordList.AddOrUpdate("odd", 9, true, true);
    COkWordListDialogProc ok(page);
    // A flag that is set is shown as this mark and one that is not as an empty cell.
    const std::string mark = LoadMessage(IDS_OK_FLAG_MARK);
    const std::string rows[][4] = {
        {LoadMessage(IDS_TARGET_BOTH), "all", "", ""},
        {LoadMessage(IDS_TARGET_SUBJECT), "subject", mark, ""},
        {LoadMessage(IDS_TARGET_SENDER), "sender", "", mark},
        {LoadMessage(IDS_TARGET_BOTH), "odd", mark, mark},
    };
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(ok.CellText(row, column).text, rows[row][column]) << row << "," << column;
        }
    }
    // The OK and NG pages each take their headings from strings of their own, so one column of
    // each is checked.
    EXPECT_EQ(ok.Heading(1), LoadMessage(IDS_OK_COLUMN_WORD));
    EXPECT_EQ(CNgWordListDialogProc(page).Heading(3), LoadMessage(IDS_NG_COLUMN_MATCH_CASE));
}

TEST_F(ListPageTest, TestButtonShowsEachOutcomeAndLeavesTheListAlone) {
    // In the last row the text equals the word, so a plain comparison would match. As a regular
    // expression the open bracket is an error, and the page must report that instead of falling
    // back to plain text.
    struct Case {
        std::string word;
        bool isRegex, isCaseSensitive;
        std::string text;
        unsigned id;
        ui::Icon icon;
    } cases[] = {
        {"viagra", false, false, "Buy VIAGRA now", IDS_NG_TEST_MATCHED, ui::Icon::Information},
        {"viagra", false, true, "Buy VIAGRA now", IDS_NG_TEST_NOT_MATCHED, ui::Icon::Question},
        {"^buy", true, false, "Buy VIAGRA now", IDS_NG_TEST_MATCHED, ui::Icon::Information},
        {"^buy", true, true, "Buy VIAGRA now", IDS_NG_TEST_NOT_MATCHED, ui::Icon::Question},
        {"(unclosed", true, false, "(unclosed", IDS_NG_TEST_BAD_PATTERN, ui::Icon::Error},
    };
    CNgWordListDialogProc proc(page);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word + (c.isCaseSensitive ? " case" : ""));
        userInterface = ui::ScriptedUserInterface();
        window = FakeWindow();
        WordFields fields;
        // The target buttons play no part.
        fields.targetBoth = false;
        fields.targetSender = true;
        // The blank and the TAB around the word would prevent a match in these texts, so Test()
        // has to trim the word as Add() and Update() do.
        fields.word = " " + c.word + "\t";
        fields.isRegex = c.isRegex;
        fields.isCaseSensitive = c.isCaseSensitive;
        proc.Test(window, fields, c.text);
        ASSERT_EQ(userInterface.MessageBoxes().size(), 1u);
        const ui::MessageBoxRecord& box = userInterface.MessageBoxes()[0];
        EXPECT_EQ(box.icon, c.icon);
        EXPECT_EQ(box.caption, "Page");
        if (c.id == IDS_NG_TEST_BAD_PATTERN) {
            EXPECT_EQ(box.text, LoadMessage(c.id, "regular expression error"));
            const std::string end = "regular expression error";
            // The comparison above would also hold if the resource string had no place for the
            // error text; this check makes sure that the user gets to see it.
            EXPECT_EQ(box.text.substr(box.text.size() - end.size()), end);
        } else {
            EXPECT_EQ(box.text, LoadMessage(c.id));
        }
        // The focus goes to the test field after each outcome, also after a bad pattern.
        EXPECT_EQ(window.focused, ListControl::TestField);
    }
    EXPECT_EQ(copy.ngWordList.Count(), 0);
}

TEST_F(ListPageTest, WordPagesStoreTargetAndFlagsAndGiveThemBack) {
    copy.okWordList.AddOrUpdate("spam", WordTargetAll, false, false);
    COkWordListDialogProc proc(page);
    WordFields fields;
    // The button for both targets has to be off here, because TargetOf() lets it win over the
    // sender button.
    fields.targetBoth = false;
    fields.targetSender = true;
    fields.word = " spam ";
    fields.isRegex = true;
    fields.isCaseSensitive = true;

    // Answering No keeps the old target and both flags, although the fields differ from the entry
    // in all three.
    Answers({Answer::No});
    proc.Add(window, fields);
    EXPECT_EQ(copy.okWordList.EntryAt(0), (WordEntry{"spam", WordTargetAll, false, false}));
    EXPECT_EQ(window.focused, ListControl::KeyField);
    EXPECT_EQ(userInterface.MessageBoxes()[0].text, LoadMessage(IDS_OK_ADD_LISTED));

    // The same fields with Yes replace target and flags together; the blanks around the word are
    // gone, so the entry is found and no second one is made.
    Answers({Answer::Yes});
    proc.Add(window, fields);
    EXPECT_EQ(copy.okWordList.EntryAt(0), (WordEntry{"spam", WordTargetFromname, true, true}));

    window.selected = 0;
    // A double click hands back the whole entry, so that the page can fill its fields from it.
    const std::optional<WordEntry> clicked = proc.DoubleClick(window);
    ASSERT_TRUE(clicked);
    EXPECT_EQ(clicked->text, "spam");
    EXPECT_EQ(proc.TargetButton(clicked->target), ListControl::TargetSender);
    EXPECT_EQ(proc.TargetButton(WordTargetSubject), ListControl::TargetSubject);
    // A target without a button of its own selects the one for both, which agrees with the text
    // the list shows for such an entry.
    EXPECT_EQ(proc.TargetButton(5), ListControl::TargetBoth);
    // A double click beside the entries leaves no row selected, and then there is nothing to hand
    // back.
    window.selected = -1;
    EXPECT_FALSE(proc.DoubleClick(window));

    // Sorting by the regular-expression column puts plain words first.
    copy.okWordList.AddOrUpdate("plain", WordTargetAll, false, false);
    proc.ColumnClick(window, 2);
    EXPECT_EQ(Words(copy.okWordList), (std::vector<std::string>{"plain", "spam"}));

    // The on/off box changes only the working switch.
    proc.UseListChanged(true);
    // Each word page has its own switch in the working copy: the OK page turns on the one for OK
    // words and leaves the one for NG words off.
    EXPECT_TRUE(copy.okWordProfile.IsUsed());
    EXPECT_FALSE(copy.ngWordProfile.IsUsed());
}

TEST(WordPageTarget, FirstSelectedButtonWins) {
    struct Case {
        bool both, subject, sender;
        int target;
    } cases[] = {
        {true, true, true, WordTargetAll},          {false, true, true, WordTargetSubject},
        {false, false, true, WordTargetFromname},   {false, false, false, WordTargetAll},
    };
    // The buttons are asked in the order both, subject, sender. With subject and sender both on,
    // the subject is taken; with none on, the result is the same as for both.
    for (const Case& c : cases) {
        WordFields fields;
        fields.targetBoth = c.both;
        fields.targetSubject = c.subject;
        fields.targetSender = c.sender;
        EXPECT_EQ(TargetOf(fields), c.target) << c.both << c.subject << c.sender;
    }
}

TEST_F(ListPageTest, ImportReplacesTheListAndAnUnreadableFileKeepsIt) {
    TempFolder folder;
    // The second line has no TAB and so no note; it must still come in as an entry.
    folder.Write("import.txt", "new@b.jp\tfrom file\r\nz.jp\r\n");
    // A folder with the name of a text file is there when looked for but cannot be read as a file.
    std::filesystem::create_directory(folder.Native() / "folder.txt");
    copy.whiteList.AddOrUpdate("old@b.jp", "kept?");
    copy.whiteList.SetSortColumn(1);
    CWhiteListDialogProc proc(page);

    // The answers are used up in this order, one for each call of Import(): cancelled, the
    // unreadable folder, the good file.
    userInterface.SetFileAnswers({std::nullopt, folder.Core("folder.txt"), folder.Core("import.txt")});
    proc.Import(window);  // cancelled
    EXPECT_EQ(Addresses(), (std::vector<std::string>{"old@b.jp"}));
    EXPECT_TRUE(userInterface.MessageBoxes().empty());
    // The last line of the transcript is the request for the dialog, recorded even though the
    // dialog was cancelled.
    const std::string request = userInterface.Transcript().back();
    EXPECT_NE(request.find("file-dialog open owner=0x120"), std::string::npos) << request;
    EXPECT_NE(request.find("name=[WhiteList_*.txt]"), std::string::npos) << request;

    proc.Import(window);  // a file that exists and cannot be read
    EXPECT_EQ(Addresses(), (std::vector<std::string>{"old@b.jp"}));
    ASSERT_EQ(userInterface.MessageBoxes().size(), 1u);
    EXPECT_EQ(userInterface.MessageBoxes()[0].icon, ui::Icon::Error);
    EXPECT_EQ(userInterface.MessageBoxes()[0].text,
              LoadMessage(IDS_WHITE_LIST_IMPORT_FAILED, folder.Core("folder.txt").c_str()));

    proc.Import(window);
    // The old entry is gone, so an import replaces the list and does not add to it; the new
    // entries stand in the order of the sort column set above.
    EXPECT_EQ(Addresses(), (std::vector<std::string>{"new@b.jp", "z.jp"}));
    EXPECT_EQ(window.rows, 2);
    ASSERT_EQ(userInterface.MessageBoxes().size(), 2u);
    EXPECT_EQ(userInterface.MessageBoxes()[1].text, LoadMessage(IDS_WHITE_LIST_IMPORTED));
    EXPECT_EQ(userInterface.MessageBoxes()[1].icon, ui::Icon::Information);
}

TEST_F(ListPageTest, ExportWritesTheWorkingListUnderATimeStampedName) {
    TempFolder folder;
    copy.ngWordList.AddOrUpdate("b", WordTargetSubject, true, false);
    copy.ngWordList.AddOrUpdate("a", WordTargetAll, false, true);
    // The third answer names a folder that was not made, so the file cannot be created there.
    userInterface.SetFileAnswers({std::nullopt, folder.Core("out.txt"), folder.Core("missing\\out.txt")});
    CNgWordListDialogProc proc(page);
    // Export() is given the time instead of reading the clock, so the proposed name is known
    // beforehand: 2026, 1, 2 and 3, 4, 5 are padded with zeros to 20260102_030405.
    const platform::LocalTime now = {2026, 1, 2, 3, 4, 5};

    proc.Export(window, now);  // cancelled
    EXPECT_FALSE(std::filesystem::exists(folder.Native() / "out.txt"));
    const std::string request = userInterface.Transcript().back();
    EXPECT_NE(request.find("file-dialog save owner=0x120"), std::string::npos) << request;
    EXPECT_NE(request.find("name=[NgWordList_20260102_030405.txt]"), std::string::npos) << request;
    EXPECT_NE(request.find("ext=[txt]"), std::string::npos) << request;

    proc.Export(window, now);
    EXPECT_EQ(folder.Read("out.txt"), copy.ngWordList.Serialize());
    // One box after two calls: the export that was carried out reports its success, and the
    // cancelled one said nothing.
    ASSERT_EQ(userInterface.MessageBoxes().size(), 1u);
    EXPECT_EQ(userInterface.MessageBoxes()[0].text, LoadMessage(IDS_NG_EXPORTED));

    proc.Export(window, now);  // into a folder that does not exist
    ASSERT_EQ(userInterface.MessageBoxes().size(), 2u);
    EXPECT_EQ(userInterface.MessageBoxes()[1].icon, ui::Icon::Error);
    EXPECT_EQ(userInterface.MessageBoxes()[1].text,
              LoadMessage(IDS_NG_EXPORT_FAILED, folder.Core("missing\\out.txt").c_str()));
}

TEST_F(ListPageTest, LeavingStoresSortStateAndWidths) {
    copy.whiteList.SetSortColumn(2);
    copy.whiteList.SetSortAscending(false);
    // The widths come in the order of the columns: 30 for the type, 200 for the address, 90 for
    // the note.
    CWhiteListDialogProc(page).Leave({30, 200, 90});
    // The sort column is stored by name and not by number: column 2 of the white list becomes
    // "Note", and column 3 of the OK words below becomes "SortOkwCase".
    EXPECT_EQ(copy.whiteListProfileEnv.GetSortItemName(), "Note");
    EXPECT_FALSE(copy.whiteListProfileEnv.GetSortIsAscending());
    EXPECT_EQ(copy.whiteListProfileEnv.GetAddrTypeItemWidth(), 30);
    EXPECT_EQ(copy.whiteListProfileEnv.GetEmailAddrItemWidth(), 200);
    EXPECT_EQ(copy.whiteListProfileEnv.GetNoteItemWidth(), 90);

    copy.okWordList.SetSortColumn(3);
    COkWordListDialogProc(page).Leave({10, 20, 30, 40});
    EXPECT_EQ(copy.okWordProfileEnv.GetSortItemName(), "SortOkwCase");
    // The test sets no direction for this list, so the ascending order it starts with is what gets
    // stored.
    EXPECT_TRUE(copy.okWordProfileEnv.GetSortIsAscending());
    EXPECT_EQ(copy.okWordProfileEnv.GetWordTypeItemWidth(), 10);
    EXPECT_EQ(copy.okWordProfileEnv.GetWordItemWidth(), 20);
    EXPECT_EQ(copy.okWordProfileEnv.GetRegexItemWidth(), 30);
    EXPECT_EQ(copy.okWordProfileEnv.GetCaseItemWidth(), 40);
    // The other word page keeps its default.
    EXPECT_EQ(copy.ngWordProfileEnv.GetWordItemWidth(), WordListPageSettings{}.wordItemWidth);
}

}  // namespace
