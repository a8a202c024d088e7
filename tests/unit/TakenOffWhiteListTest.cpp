// The white-list entries a spam command takes off: named below its result,
// and a list that cannot be saved or was not read told in a box after it.
#include "BsfilterCommandTest.h"

#include "LoadMessage.h"
#include "Locks.h"
#include "commands/LearnCommands.h"
#include "commands/SpamCommands.h"
#include "commands/TakenOffWhiteList.h"
#include "lists/LiveLists.h"
#include "platform/FileFaults.h"
#include "platform/Module.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using testing_support::FakeHost;

class TakenOffWhiteListTest : public testing_support::BsfilterCommandTest {};

TEST_F(TakenOffWhiteListTest, TheLineNamesTheFirstTenEntries) {
    testing_support::ModuleScope modules;
    g_ownModule = g_resourceModule = platform::MainProgramModule();
    std::vector<std::string> eleven;
    std::string ten;
    // Builds a0.test to a10.test. The eleventh goes into the list but not into the joined text, so
    // it must be counted without being named.
    for (int i = 0; i < 11; ++i) {
        eleven.push_back("a" + std::to_string(i) + ".test");
        if (i < 10) ten += (i ? ", " : "") + eleven.back();
    }
    // With nothing taken off, the result text comes back unchanged, without an extra line end.
    EXPECT_EQ(commands::WithTakenOffWhiteList("Done.\r\n", {}), "Done.\r\n");
    // "Done." gains a line end before the new line, while the "Done.\r\n" below does not get a
    // second one.
    EXPECT_EQ(commands::WithTakenOffWhiteList("Done.", {"a.test", "b@c.test"}),
              "Done.\r\n" + LoadMessage(IDS_WHITE_LIST_TAKEN_OFF, 2, "a.test, b@c.test"));
    // The number in the longer message is the total of 11, not the one entry left unnamed.
    EXPECT_EQ(commands::WithTakenOffWhiteList("Done.\r\n", eleven),
              "Done.\r\n" + LoadMessage(IDS_WHITE_LIST_TAKEN_OFF_MORE, 11, ten.c_str()));
}

TEST_F(TakenOffWhiteListTest, AWhiteListThatCannotBeSavedIsReportedAfterTheResult) {
    g_kestroProfile.SetRemoveSpamFromWhiteList(true);
    g_whiteList.Parse("s@spam.test\t\r\n");
    // A directory holding the temporary file's name makes the save of the white list fail.
    std::filesystem::create_directory(folder.Native() / "WhiteList.txt.tmp");
    for (auto command : {OnAddSpam, OnProcessAsSpam, OnJudgeAndProcess}) {
        // OnJudgeAndProcess acts on bsfilter's verdict, so the stub needs a word that makes it
        // answer spam.
        stub.Set("SPAM_WORD", command == OnJudgeAndProcess ? "casino" : "");
        // The command before this one took the sender off in memory, so the entry is put back for
        // each command.
        g_whiteList.Parse("s@spam.test\t\r\n");
        // Select adds to the selection, so without this the next command would get the message
        // twice.
        host.ClearSelection();
        host.Select(kSpam);
        Script({ui::Answer::Ok, ui::Answer::Ok, ui::Answer::Ok});
        command(FakeHost::MainWindow(), 0);
        const std::vector<ui::MessageBoxRecord>& boxes = userInterface->MessageBoxes();
        // Stops the test here on another count, because the lines below index the second and third
        // box.
        ASSERT_EQ(boxes.size(), 3u);
        EXPECT_EQ(boxes[1].icon, ui::Icon::Information) << "the result comes first";
        const std::string taken = "\r\n" + LoadMessage(IDS_WHITE_LIST_TAKEN_OFF, 1, "s@spam.test");
        // Compares only the end of the text. The min keeps the start at 0 when the box's text is
        // shorter than the expected line, where the subtraction would otherwise wrap and substr
        // would throw.
        EXPECT_EQ(boxes[1].text.substr(boxes[1].text.size() - std::min(boxes[1].text.size(), taken.size())), taken)
            << "and names the entry that went";
        EXPECT_EQ(boxes[2].text, LoadMessage(IDS_LIST_SAVE_FAILED, g_whiteListFile.c_str()));
        EXPECT_EQ(boxes[2].icon, ui::Icon::Error);
        // A failed save does not undo the removal: memory and file differ from here on.
        EXPECT_EQ(g_whiteList.Count(), 0) << "the sender stays off the list in memory";
    }
}

// A white list whose file cannot be read, at start-up and still when the
// command runs: the spam sender listed in the file cannot be taken off, and
// the box after the result says that the file's entries were not used.
TEST_F(TakenOffWhiteListTest, AWhiteListNotReadIsReportedAfterTheResult) {
    g_kestroProfile.SetRemoveSpamFromWhiteList(true);
    folder.Write("WhiteList.txt", "s@spam.test\t\r\n");
    // Set before the lists load and left in force through the loop, so both the first read and the
    // commands' own attempts fail.
    platform::detail::SetReadFailuresForTests(g_whiteListFile, 32, 100);
    LoadLiveLists(SettingsLock());
    // The list is not parsed anew for each command as in the test above, since a list filled in
    // memory would hide the unread file.
    for (auto command : {OnAddSpam, OnProcessAsSpam, OnJudgeAndProcess}) {
        stub.Set("SPAM_WORD", command == OnJudgeAndProcess ? "casino" : "");
        host.ClearSelection();
        host.Select(kSpam);
        Script({ui::Answer::Ok, ui::Answer::Ok, ui::Answer::Ok});
        command(FakeHost::MainWindow(), 0);
        const std::vector<ui::MessageBoxRecord>& boxes = userInterface->MessageBoxes();
        ASSERT_EQ(boxes.size(), 3u);
        EXPECT_EQ(boxes[1].icon, ui::Icon::Information) << "the result comes first";
        EXPECT_EQ(boxes[2].text, LoadMessage(IDS_LIST_UNREAD_NOT_USED) + "\r\n" +
                                     LoadMessage(IDS_LIST_UNREAD_NOT_SAVED, g_whiteListFile.c_str()));
        // The file must keep its entries: saving a list that was never read would wipe them.
        EXPECT_EQ(folder.Read("WhiteList.txt"), "s@spam.test\t\r\n");
    }
    // The lists are globals that outlive this test. The read failures are lifted first, as the
    // reload would otherwise fail again and leave the white list unread for later tests.
    platform::detail::SetReadFailuresForTests("", 0, 0);
    folder.Write("WhiteList.txt", "");
    LoadLiveLists(SettingsLock());
}

}  // namespace
