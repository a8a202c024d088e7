// Process as spam, judge and process, the one-message test and the spam
// header's removal against the stand-in bsfilter and the fake host: how
// messages are disposed of under each setting, the runs each makes, the
// reports and boxes, and a message that cannot be written judged all the same.
#include "BsfilterCommandTest.h"

#include "LoadMessage.h"
#include "commands/SpamCommands.h"
#include "config/Settings.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using testing_support::FakeHost;

class SpamCommandsTest : public testing_support::BsfilterCommandTest {};

TEST_F(SpamCommandsTest, ProcessAsSpamDisposesByTheSetting) {
    struct Case {
        int processSpamMail;
        std::vector<std::string> calls;
    };
    const std::vector<std::string> marked = {"SetStatus mail0 1 0", "SetStatus mail2 1 0"};
    const Case cases[] = {
        {GoTrash, {"SetStatus mail0 1 0", "SetStatus mail2 1 0", "MoveMessages mail0|mail2 -> Main.mb\\!Trash\\ copy=0"}},
        {NoMove, marked},
        {GoFolder, {"SetStatus mail0 1 0", "SetStatus mail2 1 0", "MoveMessages mail0|mail2 -> Main.mb\\Spam\\ copy=0"}},
        {AddHeader,
         {"SetStatus mail0 1 0", "SetSource mail0", "SetStatus mail2 1 0", "SetSource mail2", "SetSel mail0 on",
          "SetSel mail1 off", "SetSel mail2 on", "Command FilterSelected"}},
    };
    g_kestroProfile.SetSetReadToSpamMail(true);
    g_kestroProfile.SetSpamFolder("Other.mb\\Spam\\");
    g_kestroProfile.SetGoFolderSameRelativeFolderPath(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.processSpamMail);
        g_kestroProfile.SetProcessSpamMail(c.processSpamMail);
        host.ClearSelection();
        host.calls.clear();
        host.Select(kSpam);
        host.SelectUndeliverable();
        host.Select(kSpam);
        Script({ui::Answer::Ok, ui::Answer::Ok});
        OnProcessAsSpam(FakeHost::MainWindow(), 0);
        EXPECT_EQ(host.calls, c.calls);
        EXPECT_EQ(Box(), LoadMessage(IDS_PROCESS_AS_SPAM_RESULT_CAPTION) + " | " +
                             LoadMessage(IDS_PROCESS_AS_SPAM_RESULT, 3, 2));
    }
    EXPECT_EQ(host.Source(0), std::string("X-Tolvane: spam\r\n") + kSpam);
}

TEST_F(SpamCommandsTest, ProcessAsSpamWhenBsfilterFails) {
    host.Select(kSpam);
    host.Select(kSpam);

    // Every message rejected: nothing to update, the messages are still disposed of.
    stub.Set("EXIT_FOR", "--add-spam=1");
    OnProcessAsSpam(FakeHost::MainWindow(), 0);
    EXPECT_EQ(Runs(), (std::vector<std::string>{"--add-spam", "--add-spam"}));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"MoveMessages mail0|mail1 -> Main.mb\\!Trash\\ copy=0"}));
    EXPECT_EQ(Box(), LoadMessage(IDS_PROCESS_AS_SPAM_RESULT_CAPTION) + " | " +
                         LoadMessage(IDS_PROCESS_AS_SPAM_RESULT, 2, 0) + "\r\n" +
                         LoadMessage(IDS_LEARN_NOT_LEARNED, 2));

    // The update fails: nothing is marked or moved, and the failure is shown.
    host.calls.clear();
    g_kestroProfile.SetSetReadToSpamMail(true);
    g_kestroProfile.SetDisableResultMsgbox(true);
    stub.Set("EXIT_FOR", "--update=1");
    Script({ui::Answer::Ok});
    OnProcessAsSpam(FakeHost::MainWindow(), 0);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(Box(), LoadMessage(IDS_PROCESS_AS_SPAM_RESULT_CAPTION) + " | " + LoadMessage(IDS_LEARN_FAILED));
    EXPECT_EQ(BoxIcon(), ui::Icon::Error);
}

TEST_F(SpamCommandsTest, JudgeAndProcessMovesSpamAndRefiltersTheRest) {
    stub.Set("SPAM_WORD", "casino");
    host.Select(kSpam);
    host.Select(std::string("X-Tolvane: spam\r\n") + kClean);
    host.Select(kSpam);
    OnJudgeAndProcess(FakeHost::MainWindow(), 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"SetSource mail1", "SetSel mail0 off", "SetSel mail2 off",
                                                    "MoveMessages mail0|mail2 -> Main.mb\\!Trash\\ copy=0",
                                                    "SetSel mail0 off", "SetSel mail1 on", "SetSel mail2 off",
                                                    "Command FilterSelected"}));
    EXPECT_EQ(host.Source(1), kClean);
    EXPECT_EQ(Box(), LoadMessage(IDS_JUDGE_AND_PROCESS_RESULT_CAPTION) + " | " +
                         LoadMessage(IDS_JUDGE_AND_PROCESS_RESULT, 3, 2));

    // A host without BKA_MoveMessages: the move is skipped.
    g_host.MoveMessages = nullptr;
    host.calls.clear();
    Script({ui::Answer::Ok, ui::Answer::Ok});
    OnJudgeAndProcess(FakeHost::MainWindow(), 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"SetSel mail0 off", "SetSel mail2 off", "SetSel mail0 off",
                                                    "SetSel mail1 on", "SetSel mail2 off", "Command FilterSelected"}));
}

TEST_F(SpamCommandsTest, JudgeAndProcessWithAddHeaderMarksOnce) {
    stub.Set("SPAM_WORD", "casino");
    g_kestroProfile.SetProcessSpamMail(AddHeader);
    g_kestroProfile.SetRemoveSpamFromWhiteList(true);
    g_whiteList.Parse("s@spam.test\t\r\n");
    host.Select(std::string("x-TOLVANE: spam\r\n") + kSpam);
    host.Select(kSpam);
    host.Select(kClean);
    OnJudgeAndProcess(FakeHost::MainWindow(), 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"SetSource mail1", "SetSel mail0 on", "SetSel mail1 on",
                                                    "SetSel mail2 on", "Command FilterSelected"}));
    EXPECT_EQ(host.Source(1), std::string("X-Tolvane: spam\r\n") + kSpam);
    EXPECT_EQ(folder.Read("WhiteList.txt"), "") << "the spam sender left the list, and it was saved";
}

TEST_F(SpamCommandsTest, TheTrashOfTheCurrentMailbox) {
    for (const char* mailbox : {"Main.mb", "Main.mb\\"}) {
        host.currentMailbox = mailbox;
        EXPECT_EQ(commands::GetSpamTargetFolder(GoTrash), "Main.mb\\!Trash\\") << mailbox;
    }
    EXPECT_EQ(commands::GetSpamTargetFolder(NoMove), "");
    EXPECT_EQ(commands::GetSpamTargetFolder(AddHeader), "");
}

TEST_F(SpamCommandsTest, JudgeOneMailReportsEachVerdict) {
    struct Case {
        const char* exit;
        const char* raise;
        unsigned text;
        std::vector<std::string> story;
    };
    const std::string kept = LoadMessage(IDS_EXPLAIN_COMMAND_KEPT);
    const std::string arrivedFailed = LoadMessage(IDS_EXPLAIN_ARRIVAL_FAILED);
    const Case cases[] = {
        {"0", "", IDS_JUDGE_ONE_MAIL_SPAM,
         {LoadMessage(IDS_EXPLAIN_BSFILTER_SAYS_SPAM, "1.000000", "0.95"),
          LoadMessage(IDS_EXPLAIN_ARRIVAL_BSFILTER,
                      LoadMessage(IDS_EXPLAIN_ARRIVAL_MOVE, "Main.mb\\!Trash\\").c_str()),
          LoadMessage(IDS_EXPLAIN_COMMAND_MOVE, "Main.mb\\!Trash\\")}},
        {"1", "", IDS_JUDGE_ONE_MAIL_CLEAN,
         {LoadMessage(IDS_EXPLAIN_BSFILTER_SAYS_CLEAN, "0.000000", "0.95"), LoadMessage(IDS_EXPLAIN_ARRIVAL_CLEAN),
          kept}},
        {"2", "", IDS_JUDGE_ONE_MAIL_FAILED, {LoadMessage(IDS_EXPLAIN_BSFILTER_SAYS_NOTHING, 2), arrivedFailed, kept}},
        // An uncaught error also ends with exit code 1: no verdict, never "clean".
        {"1", "casino", IDS_JUDGE_ONE_MAIL_FAILED,
         {LoadMessage(IDS_EXPLAIN_BSFILTER_SAYS_NOTHING, 1), arrivedFailed, kept}},
    };
    g_kestroProfile.SetDisableResultMsgbox(true);
    // What bsfilter reads is what incoming filtering hands it: no final "." line.
    host.Select(std::string(kSpam) + ".\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.exit) + c.raise);
        stub.Set("EXIT", c.exit);
        stub.Set("RAISE_WORD", c.raise);
        folder.Write("files", "");
        Script({});
        OnJudgeOneMail(FakeHost::MainWindow(), 0);
        // First the story: what bsfilter says, what happens on arrival, what judge and process would do;
        // then the verdict and bsfilter's output, as a run without "--debug" prints it, then the steps.
        std::string shown = LoadMessage(IDS_JUDGE_ONE_MAIL_RESULT_CAPTION) + " | ";
        for (const std::string& line : c.story) shown += line + "\r\n";
        shown += "\r\n" + LoadMessage(c.text) + Status();
        EXPECT_EQ(Box().substr(0, shown.size()), shown);
        EXPECT_EQ(BoxIcon(), ui::Icon::None) << "a report of its own, not a message box";
        EXPECT_EQ(folder.Read("files"), std::string(kSpam, std::strlen(kSpam) - 2));
        EXPECT_EQ(Runs().back(), "--debug (message)");
        EXPECT_TRUE(std::filesystem::is_empty(folder.Native() / "work" / "Message")) << "the message's file is gone";
        // bsfilter's error trace stands between its output and the steps.
        const std::size_t at = *c.raise ? Box().find("\r\n\r\n", shown.size()) + 2 : shown.size();
        const std::string below = "\r\n" + LoadMessage(IDS_EXPLAIN_DECISION_HEADING);
        EXPECT_EQ(Box().substr(at, below.size()), below);
        if (*c.raise) {
            EXPECT_NE(Box().find(LoadMessage(IDS_EXPLAIN_BSFILTER_FAILED, 1)), std::string::npos) << Box();
        }
    }
    EXPECT_TRUE(host.calls.empty()) << "the message is not changed";
}

TEST_F(SpamCommandsTest, AMessageThatCannotBeWrittenIsJudgedOnStandardInput) {
    // A file where the messages' folder would be: the message goes to
    // bsfilter's standard input, and the exit code alone gives the verdict.
    std::filesystem::create_directories(folder.Native() / "work");
    folder.Write("work/Message", "");
    g_kestroProfile.SetDisableResultMsgbox(true);
    host.Select(kSpam);
    Script({});
    OnJudgeOneMail(FakeHost::MainWindow(), 0);
    EXPECT_EQ(Box().substr(0, Box().find('\r')), LoadMessage(IDS_JUDGE_ONE_MAIL_RESULT_CAPTION) + " | " +
                                                     LoadMessage(IDS_EXPLAIN_BSFILTER_SAYS_NO_PROBABILITY, "spam", "0.95"));
    EXPECT_NE(Box().find("\r\n" + LoadMessage(IDS_JUDGE_ONE_MAIL_SPAM) + "\r\n"), std::string::npos) << Box();
    EXPECT_EQ(Runs().back(), "--debug");
    EXPECT_EQ(folder.Read("input"), kSpam);
}

TEST_F(SpamCommandsTest, RemoveSpamHeaderCountsTheChanged) {
    g_kestroProfile.SetDontRemoveSpamHeader(true);  // not for this command
    host.Select(kTagged);
    host.Select(kClean);
    host.SelectUndeliverable();
    OnRemoveSpamHeader(FakeHost::MainWindow(), 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"SetSource mail0"}));
    EXPECT_EQ(Box(), LoadMessage(IDS_REMOVE_SPAM_HEADER_RESULT_CAPTION) + " | " +
                         LoadMessage(IDS_REMOVE_SPAM_HEADER_RESULT, 3, 1));
    EXPECT_EQ(folder.Read("args"), "") << "bsfilter is not run";
}

// An unsure message that the user or bsfilter finds spam carries the spam
// value instead of the unsure one, not both; a value of the user's own stays.
TEST_F(SpamCommandsTest, AnUnsureMessageFoundSpamLosesItsUnsureValue) {
    stub.Set("SPAM_WORD", "casino");
    g_kestroProfile.SetProcessSpamMail(AddHeader);
    g_kestroProfile.SetUnsureHeaderFieldBody("unsure");
    host.Select(std::string("x-tolvane: Unsure\r\n") + kSpam);
    host.Select(std::string("X-Tolvane: mine\r\n") + kSpam);
    OnJudgeAndProcess(FakeHost::MainWindow(), 0);
    EXPECT_EQ(host.Source(0), std::string("X-Tolvane: spam\r\n") + kSpam);
    EXPECT_EQ(host.Source(1), std::string("X-Tolvane: mine\r\n") + kSpam);
}

}  // namespace
