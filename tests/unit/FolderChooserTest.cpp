// The folder chooser's tree over a small data folder on disk: which folders
// show and under what name, what is filled at opening and on expansion, and
// what OK and cancel answer.

#include "folderchooser/BrowseBeckyFolderDlg2.h"
#include "folderchooser/FolderChooser.h"
#include "host/HostInterface.h"
#include "support/FakeHost.h"
#include "support/TempFolder.h"
#include "support/UserInterfaceScope.h"
#include "ui/ScriptedUserInterface.h"
#include "ui/TreeModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// Each test gets a fresh data folder on disk and a fake host that names some of its folders, so
// hiding, naming and filling can be checked against known contents.
class FolderChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // create_directories also makes the parents, so one entry builds a whole branch: the first
        // gives Main.mb, !!!!Inbox, !Spam, Old and Older.
        for (const char* folder :
             {"Main.mb/!!!!Inbox/!Spam/Old/Older", "Main.mb/!!!!Inbox/Work/Project", "Main.mb/#Junk/Visible",
              "Main.mb/.git/objects", "Main.mb/!Gone/Below", "Main.mb/Locked/Inside", "Sub.mb/!Trash",
              "PlugIns/Tolvane"}) {
            std::filesystem::create_directories(m_data.Native() / folder);
        }
        // A plain file among the folders; it must never turn up as an item in the expected trees.
        m_data.Write("Main.mb/!!!!Inbox/message.eml", "Subject: a file, not a folder\r\n\r\n");
        // Keys are relative to the data folder and end in a backslash, the form in which the host
        // is asked. Folders such as Work, Old and Locked need no entry, as they are shown under
        // their directory names.
        m_names.names = {
            {"Main.mb\\", "Main"},
            {"Main.mb\\!!!!Inbox\\", "[Main] Inbox"},
            {"Main.mb\\!!!!Inbox\\!Spam\\", "[Main] Inbox/Spam "},
            // At the mailbox level the host's name is shown whole, only trimmed.
            {"Sub.mb\\", "  Sub/Box \r\n"},
            // No "]": trimmed, then cut after the last "/".
            {"Sub.mb\\!Trash\\", " Sub / Trash"},
            // "Main.mb\!Gone\" and "PlugIns\" have no name: hidden with what is below.
        };
    }

    void TearDown() override { EXPECT_EQ(m_names.unreleased, 0) << "every name the host gave is released"; }

    // The data folder as the host names it, ending in `\`.
    std::string Root() const { return m_data.Core() + "\\"; }

    // "Locked" cannot be listed; everything else comes from the disk.
    static std::vector<std::string> ListExceptLocked(const std::string& path) {
        // The size test must come first, since size() - 7 would wrap round for a shorter path. The
        // backslash in the compared text makes the whole last folder name match, not just its
        // ending.
        if (path.size() >= 7 && path.compare(path.size() - 7, 7, "\\Locked") == 0) return {};
        return ListSubFolders(path);
    }

    testing_support::TempFolder m_data;
    // Must stay declared before m_names, which is built from it: members are initialised in the
    // order of declaration.
    HostInterface m_host;
    testing_support::FakeDisplayNames m_names{m_host};
};

TEST_F(FolderChooserTest, OpeningShowsTwoLevelsAndThePathToTheInitialFolderSelected) {
    struct Case {
        const char* name;
        std::string initial;  // relative to the data folder
        std::string tree;
    };
    // The tree as opened without an initial folder: mailboxes and their direct children. Dump()
    // indents by two blanks a level and marks the selected item with " *".
    const std::string twoLevels =
        "Main\n"
        "  Inbox\n"
        "  Locked\n"
        "Sub/Box\n"
        "  Trash\n";
    // An initial folder that can be reached has the levels on the way filled and one more below
    // it: for Old, its child Older appears and Work shows beside Spam, but Project below Work does
    // not. One that cannot be reached leaves the two levels and no selection.
    const Case cases[] = {
        {"no initial folder", "", twoLevels},
        {"three levels below the mailbox", "Main.mb\\!!!!Inbox\\!Spam\\Old",
         "Main\n"
         "  Inbox\n"
         "    Spam\n"
         "      Old *\n"
         "        Older\n"
         "    Work\n"
         "  Locked\n"
         "Sub/Box\n"
         "  Trash\n"},
        {"other letter case and a final separator", "main.MB\\!!!!inbox\\",
         "Main\n"
         "  Inbox *\n"
         "    Spam\n"
         "    Work\n"
         "  Locked\n"
         "Sub/Box\n"
         "  Trash\n"},
        {"a folder below a hidden one", "Main.mb\\#Junk\\Visible", twoLevels},
        {"a folder the host does not name", "Main.mb\\!Gone", twoLevels},
        {"a folder below one that cannot be listed", "Main.mb\\Locked\\Inside", twoLevels},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBrowseBeckyFolderDlg2 chooser(m_host, ListExceptLocked);
        // An empty initial folder is passed on as empty; with Root() in front it would name the
        // data folder itself. Prepare() has to come before OnOpen(), which fills the tree from
        // what was set here.
        chooser.Prepare(Root(), c.initial.empty() ? "" : Root() + c.initial, "prompt");
        ui::TreeModel tree;
        chooser.OnOpen(tree);
        EXPECT_EQ(tree.Dump(), c.tree);
        // Hidden folders are known too, as not shown.
        const auto& items = chooser.ItemsByPath();
        // The key has no final separator, unlike the names asked of the host. A hidden folder is
        // present with a null item, so finding the key alone does not mean that the folder is
        // shown.
        const auto junk = items.find(m_data.Core("Main.mb\\#Junk"));
        ASSERT_NE(junk, items.end());
        EXPECT_EQ(junk->second, nullptr);
        EXPECT_EQ(items.count(m_data.Core("Main.mb\\#Junk\\Visible")), 0u) << "nothing below a hidden folder";
    }
}

TEST_F(FolderChooserTest, OnlyMailboxesAndBangFoldersAreNamedByTheHost) {
    CBrowseBeckyFolderDlg2 chooser(m_host, ListExceptLocked);
    chooser.Prepare(Root(), "", "prompt");
    ui::TreeModel tree;
    chooser.OnOpen(tree);
    std::vector<std::string> asked = m_names.asked;
    // Sorted because the order in which a directory is listed is not fixed. Comparing the whole
    // list also catches a folder asked about twice.
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"Main.mb\\", "Main.mb\\!!!!Inbox\\", "Main.mb\\!Gone\\", "PlugIns\\",
                                               "Sub.mb\\", "Sub.mb\\!Trash\\"}));
}

TEST_F(FolderChooserTest, ExpandingFillsTheGrandchildrenOnceAndAgainAddsNothing) {
    CBrowseBeckyFolderDlg2 chooser(m_host, ListExceptLocked);
    chooser.Prepare(Root(), "", "prompt");
    ui::TreeModel tree;
    chooser.OnOpen(tree);
    ui::TreeItem main = tree.FindChild(nullptr, "Main");
    ui::TreeItem inbox = tree.FindChild(tree.FindChild(nullptr, "Main"), "Inbox");
    ASSERT_NE(inbox, nullptr);

    // Main's children are already there, so expanding it fills the level below them: Spam and Work
    // under Inbox. Locked lists nothing and stays without children.
    chooser.OnExpanded(tree, main);
    const std::string expanded =
        "Main\n"
        "  Inbox\n"
        "    Spam\n"
        "    Work\n"
        "  Locked\n"
        "Sub/Box\n"
        "  Trash\n";
    EXPECT_EQ(tree.Dump(), expanded) << "the mailbox's folders now show whether they have children";

    // The same step one level down: Old and Project are added under Spam and Work, while Older,
    // three levels below Inbox, has to wait for the next expansion.
    chooser.OnExpanded(tree, inbox);
    const std::string once = tree.Dump();
    EXPECT_NE(once.find("      Old\n"), std::string::npos) << once;
    EXPECT_NE(once.find("      Project\n"), std::string::npos) << once;
    EXPECT_EQ(once.find("Older"), std::string::npos) << "two levels below the expanded item, no more";

    // Taken before the repeated expansion, so that added items and renewed questions to the host
    // both show as a difference.
    const std::size_t count = tree.Count();
    const std::size_t asked = m_names.asked.size();
    chooser.OnExpanded(tree, inbox);
    // Expanding a folder with an empty listing must leave the tree as it is too.
    chooser.OnExpanded(tree, tree.FindChild(static_cast<ui::TreeModel::Node*>(main), "Locked"));
    EXPECT_EQ(tree.Dump(), once);
    EXPECT_EQ(tree.Count(), count);
    EXPECT_EQ(m_names.asked.size(), asked) << "a folder already met is not named again";
}

TEST_F(FolderChooserTest, OkAnswersTheSelectedFolderAndCancelNothing) {
    using Path = std::vector<std::string>;
    struct Case {
        const char* name;
        std::string initial;
        // The path holds item texts from the mailbox down, not directory names. OK with an empty
        // path keeps whatever is selected at opening.
        ui::FolderChooserAnswer answer;
        ui::FolderChooserResult result;
        std::string selected;  // relative to the data folder; "-" for none
        std::string transcript;
    };
    constexpr auto Ok = ui::FolderChooserResult::Ok;
    constexpr auto Cancel = ui::FolderChooserResult::Cancel;
    // The initial folder given as WORK with a final separator comes back as Work without one, the
    // spelling on disk. Picking an item that does not exist ends as a cancel although the answer
    // says OK.
    const Case cases[] = {
        {"a folder picked", "", {true, Path{"Main", "Inbox", "Spam"}}, Ok, "Main.mb\\!!!!Inbox\\!Spam",
         "-> ok [Main/Inbox/Spam]"},
        {"a mailbox picked", "", {true, Path{"Sub/Box"}}, Ok, "Sub.mb", "-> ok [Sub/Box]"},
        {"OK with the initial folder", "Main.mb\\!!!!Inbox\\WORK\\", {true, {}}, Ok, "Main.mb\\!!!!Inbox\\Work",
         "-> ok [Main/Inbox/Work]"},
        {"OK with nothing selected", "", {true, {}}, Ok, "-", "-> ok []"},
        {"cancel", "Main.mb\\!!!!Inbox", {false, {}}, Cancel, "-", "-> cancel"},
        {"a hidden folder cannot be picked", "", {true, Path{"Main", "Junk"}}, Cancel, "-",
         "-> cancel, no item [Main/Junk]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ScriptedUserInterface userInterface;
        userInterface.SetFolderChooserAnswers({c.answer});
        const testing_support::UserInterfaceScope installed{userInterface};
        // Starts with a text that no case expects, so a cancel passes only if the call empties the
        // string rather than leaving it alone.
        std::string selected = "unchanged";
        // Any address will do as the owner; it is only compared as text in the transcript.
        void* owner = &selected;
        const ui::FolderChooserResult result = RunFolderChooser(
            userInterface, m_host, Root(), c.initial.empty() ? "" : Root() + c.initial, owner, "pick one", selected);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(selected, c.selected == "-" ? "" : m_data.Core(c.selected));
        ASSERT_EQ(userInterface.Transcript().size(), 1u);
        EXPECT_EQ(userInterface.Transcript()[0],
                  "folder-chooser owner=" + ui::HandleText(owner) + " prompt=[pick one] " + c.transcript);
    }
}

TEST(FolderChooserScriptTest, AnswersFromTheScriptedInterfacesText) {
    using Path = std::vector<std::string>;
    struct Case {
        std::string script;
        std::vector<ui::FolderChooserAnswer> answers;
    };
    // Commas separate the answers and ">" the steps of a path. The word before the path is matched
    // without regard to case or surrounding blanks; an unknown word counts as cancel, and a path
    // after cancel is dropped.
    const Case cases[] = {
        {"", {}},
        {"cancel, OK ,ok>Main>Inbox", {{false, {}}, {true, {}}, {true, Path{"Main", "Inbox"}}}},
        // Item texts are kept as they are, blanks and "/" included; the
        // second byte of 0x81 0x5C is the code of a backslash.
        {"ok> Sub/Box >\x81\x5c", {{true, Path{" Sub/Box ", "\x81\x5c"}}}},
        {"maybe,cancel>Main", {{false, {}}, {false, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const auto answers = ui::ScriptedUserInterface::ParseFolderChooserAnswers(c.script);
        // Has to stop the test on a mismatch, since the loop below indexes both lists by the same
        // counter.
        ASSERT_EQ(answers.size(), c.answers.size());
        for (std::size_t i = 0; i < answers.size(); ++i) {
            EXPECT_EQ(answers[i].ok, c.answers[i].ok);
            EXPECT_EQ(answers[i].path, c.answers[i].path);
        }
    }
}

TEST(FolderItemTextTest, CutsTheHostsNameBelowTheMailboxes) {
    struct Case {
        std::string displayName;
        bool belowMailboxes;
        std::string text;
    };
    // Below the mailboxes the text up to the first "]" goes, then everything up to the last "/",
    // then the outer blanks: "[Main] Inbox/Spam" becomes "Spam", and "[x] y]z" keeps its second
    // bracket. A name ending in "/" leaves an empty text. With false, only the trimming is done.
    const Case cases[] = {
        {"[Main] Inbox/Spam", true, "Spam"},
        {"[Main] Inbox", true, "Inbox"},
        {"  Trash \r\n", true, "Trash"},
        {"a/b/ c ", true, "c"},
        {"[x] y]z", true, "y]z"},
        {"[x] a/", true, ""},
        {" [Main] Inbox/Spam ", false, "[Main] Inbox/Spam"},
        // 0x81 0x5D is one character whose second byte is the code of "]".
        {"\x81\x5D" "x", true, "\x81\x5D" "x"},
        {"[M] a/\x81\x5D", true, "\x81\x5D"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(detail::FolderItemText(c.displayName, c.belowMailboxes), c.text) << "[" << c.displayName << "]";
    }
}

}  // namespace
