// The learning commands, the update and the status against the stand-in
// bsfilter and the fake host: what each learning option changes, the runs
// each makes, what the result boxes say of each language, and the failures
// shown whatever the settings.
#include "BsfilterCommandTest.h"

#include "LoadMessage.h"
#include "Util.h"
#include "commands/LearnCommands.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::FakeHost;

class LearnCommandsTest : public testing_support::BsfilterCommandTest {};

TEST_F(LearnCommandsTest, EachLearningOptionHasItsSideEffects) {
    struct Case {
        HostCommandCallback command;
        const char* option;
        bool removesHeader;
        bool removesSender;
    };
    const Case cases[] = {
        {OnAddSpam, "--add-spam", false, true},
        {OnAddClean, "--add-clean", true, false},
        {OnSubSpam, "--sub-spam", true, false},
        {OnSubClean, "--sub-clean", false, true},
    };
    g_kestroProfile.SetRemoveSpamFromWhiteList(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        folder.Write("args", "");
        host.calls.clear();
        host.ClearSelection();
        host.Select(kTagged);
        // Only the domain is listed: it goes, and the list is saved.
        g_whiteList.Parse("spam.test\t\r\nother.test\t\r\n");
        folder.Write("WhiteList.txt", "spam.test\t\r\nother.test\t\r\n");
        Script({ui::Answer::Ok, ui::Answer::Ok});
        c.command(FakeHost::MainWindow(), 0);

        EXPECT_EQ(Runs(), (std::vector<std::string>{c.option, "--update", "--show-db-status"}));
        EXPECT_EQ(host.calls, c.removesHeader ? std::vector<std::string>{"SetSource mail0"} : std::vector<std::string>{});
        EXPECT_EQ(host.Source(0), c.removesHeader ? kSpam : kTagged);
        EXPECT_EQ(folder.Read("WhiteList.txt"), c.removesSender ? "other.test\t\r\n" : "spam.test\t\r\nother.test\t\r\n");
        // The entry that went is named below the status.
        EXPECT_EQ(Box(), LoadMessage(IDS_LEARN_RESULT_CAPTION) + " | " + LoadMessage(IDS_LEARN_RESULT, 1, c.option) +
                             Status() + (c.removesSender ? LoadMessage(IDS_WHITE_LIST_TAKEN_OFF, 1, "spam.test") : ""));
        EXPECT_EQ(userInterface->MessageBoxes().front().text, LoadMessage(IDS_LEARN_CONFIRM, c.option));
    }
}

TEST_F(LearnCommandsTest, LearningSettingsAndRejectedMessages) {
    // The spam header stays when DontRemoveSpamHeader is on or the field name is empty.
    g_kestroProfile.SetDontRemoveSpamHeader(true);
    host.Select(kTagged);
    OnAddClean(FakeHost::MainWindow(), 0);
    g_kestroProfile.SetDontRemoveSpamHeader(false);
    g_kestroProfile.SetSpamHeaderFieldName("");
    Script({ui::Answer::Ok, ui::Answer::Ok});
    OnAddClean(FakeHost::MainWindow(), 0);
    EXPECT_TRUE(host.calls.empty());

    // A message bsfilter rejects is not counted, changes nothing, and the
    // box says how many were not learned.
    g_kestroProfile.SetSpamHeaderFieldName("Tolvane");
    stub.Set("EXIT_FOR", "--add-clean=1");
    host.Select(kClean);
    Script({ui::Answer::Ok, ui::Answer::Ok});
    OnAddClean(FakeHost::MainWindow(), 0);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(Box(), LoadMessage(IDS_LEARN_RESULT_CAPTION) + " | " + LoadMessage(IDS_LEARN_RESULT, 0, "--add-clean") +
                         "\r\n" + LoadMessage(IDS_LEARN_NOT_LEARNED, 2) + Status());
}

TEST_F(LearnCommandsTest, NothingDeliveredIsNoUpdate) {
    host.SelectUndeliverable();
    host.SelectUndeliverable();
    OnAddSpam(FakeHost::MainWindow(), 0);
    EXPECT_EQ(Runs(), (std::vector<std::string>{"--show-db-status"}));
    EXPECT_EQ(Box(), LoadMessage(IDS_LEARN_RESULT_CAPTION) + " | " + LoadMessage(IDS_LEARN_RESULT, 0, "--add-spam") +
                         Status());
}

TEST_F(LearnCommandsTest, FailuresAreShownEvenWithoutResultBoxes) {
    g_kestroProfile.SetDisableResultMsgbox(true);
    stub.Set("EXIT_FOR", "--update=1");
    host.Select(kSpam);
    OnAddSpam(FakeHost::MainWindow(), 0);
    EXPECT_EQ(Runs(), (std::vector<std::string>{"--add-spam", "--update"}));
    EXPECT_EQ(Box(), LoadMessage(IDS_LEARN_RESULT_CAPTION) + " | " + LoadMessage(IDS_LEARN_FAILED));
    EXPECT_EQ(BoxIcon(), ui::Icon::Error);

    Script({});
    OnUpdateDb(FakeHost::MainWindow(), 0);
    EXPECT_EQ(Box(), LoadMessage(IDS_UPDATE_DB_RESULT_CAPTION) + " | " + LoadMessage(IDS_UPDATE_DB_FAILED));
    EXPECT_EQ(BoxIcon(), ui::Icon::Error);

    // The status is what the user asked for: shown whatever the setting says.
    Script({});
    OnShowDbStatus(FakeHost::MainWindow(), 0);
    EXPECT_EQ(Box(), LoadMessage(IDS_DB_STATUS_RESULT_CAPTION) + " | " + LoadMessage(IDS_DB_STATUS_RESULT) + Status());
    EXPECT_EQ(Transcript().front(), "wait-cursor on");

    // A successful update says nothing with result boxes off.
    stub.Set("EXIT_FOR", "");
    Script({});
    OnUpdateDb(FakeHost::MainWindow(), 0);
    EXPECT_TRUE(userInterface->MessageBoxes().empty());

    g_bsfilterExe = folder.Core("missing.exe");
    Script({ui::Answer::Ok});
    OnShowDbStatus(FakeHost::MainWindow(), 0);
    EXPECT_EQ(userInterface->MessageBoxes().size(), 1u);
    EXPECT_EQ(BoxIcon(), ui::Icon::Error);
}

// bsfilter's status lines stay as they are; after them comes one line a
// language with what it has learned, then the advice while too little is.
TEST_F(LearnCommandsTest, StatusAndLearningSayWhatEachLanguageHasLearned) {
    const std::string other = LoadMessage(IDS_DB_LANGUAGE_OTHER);
    const std::string japanese = LoadMessage(IDS_DB_LANGUAGE_JAPANESE);
    struct Case {
        const char* output;
        std::string shownAfterIt;
    };
    const Case cases[] = {
        // Too few spam messages below the default MinLearnedMails of 20.
        {"db C 141 27 81 4 204\n",
         LoadMessage(IDS_DB_LEARNED_BY_LANGUAGE, other.c_str(), 4, 27) + "\r\n" +
             LoadMessage(IDS_DB_SHORT_OF_SPAM, 4, 20)},
        {"db C 108 15 110 16 204\ndb ja 48 9 83 8 120",
         LoadMessage(IDS_DB_LEARNED_BY_LANGUAGE, other.c_str(), 16, 15) + "\r\n" +
             LoadMessage(IDS_DB_LEARNED_BY_LANGUAGE, japanese.c_str(), 8, 9) + "\r\n"},
        {"db xx 1 22 1 23 2\r\nnoise\n", LoadMessage(IDS_DB_LEARNED_BY_LANGUAGE, "xx", 23, 22) + "\r\n"},
        // No counts: bsfilter's lines alone.
        {"db C 3\nlast\r", ""},
    };
    host.Select(kSpam);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        stub.Set("OUTPUT", c.output);
        std::string report = c.output;
        Util::NormalizeLineEnds(report);
        if (!c.shownAfterIt.empty() && report.compare(report.size() - 2, 2, "\r\n") != 0) report += "\r\n";
        report += c.shownAfterIt;

        Script({});
        OnShowDbStatus(FakeHost::MainWindow(), 0);
        EXPECT_EQ(Box(), LoadMessage(IDS_DB_STATUS_RESULT_CAPTION) + " | " + LoadMessage(IDS_DB_STATUS_RESULT) +
                             "\r\n\r\n" + report);
        Script({ui::Answer::Ok});
        OnAddSpam(FakeHost::MainWindow(), 0);
        EXPECT_EQ(Box(), LoadMessage(IDS_LEARN_RESULT_CAPTION) + " | " + LoadMessage(IDS_LEARN_RESULT, 1, "--add-spam") +
                             "\r\n\r\n" + report);
        Script({});
        OnUpdateDb(FakeHost::MainWindow(), 0);
        EXPECT_EQ(Box(), LoadMessage(IDS_UPDATE_DB_RESULT_CAPTION) + " | " + LoadMessage(IDS_UPDATE_DB_RESULT) +
                             "\r\n\r\n" + report);
    }
}

}  // namespace
