// "Not spam" against the stand-in bsfilter and the fake host: which lessons
// are taken back, the one move to the inbox, the one result box and its
// white-list question, what the record counts when the command is repeated,
// and the one-message report's two buttons.
#include "BsfilterCommandTest.h"

#include "LoadMessage.h"
#include "commands/NotSpam.h"
#include "commands/SpamCommands.h"
#include "platform/Clock.h"
#include "record/FilterRecord.h"
#include "record/RecordSummary.h"
#include "resources/ResourceIds.h"
#include "support/Stub.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using testing_support::FakeHost;

// Taught as spam by the user, arrived as spam and never taught, and one the
// record never saw.
const char kTaughtSpam[] = "Message-Id: <1@friend.test>\r\nFrom: Friend <f@friend.test>\r\nSubject: a\r\n\r\nlunch\r\n";
const char kArrivedSpam[] =
    "X-Tolvane: spam\r\nMessage-Id: <2@club.test>\r\nFrom: Club <news@club.test>\r\nSubject: b\r\n\r\nnews\r\n";
const char kUnseen[] = "Message-Id: <3@old.test>\r\nFrom: Old <o@old.test>\r\nSubject: c\r\n\r\nold\r\n";

class NotSpamCommandTest : public testing_support::BsfilterCommandTest {
protected:
    void SetUp() override {
        BsfilterCommandTest::SetUp();
        std::filesystem::create_directories(folder.Native() / "work");
        record::LoadFilterRecord();
    }

    void TearDown() override {
        record::detail::ResetFilterRecordForTests();
        BsfilterCommandTest::TearDown();
    }

    // The learning option of each bsfilter run, in order ("--update" alone for an update).
    std::vector<std::string> Options() const {
        std::vector<std::string> options;
        const std::string args = folder.Read("args");
        for (const char* option : {"--sub-spam", "--add-clean", "--update"}) {
            for (std::size_t at = 0; (at = args.find(option, at)) != std::string::npos; ++at) {
                options.push_back(std::to_string(at) + option);
            }
        }
        std::sort(options.begin(), options.end(), [](const std::string& a, const std::string& b) {
            return std::stoul(a) < std::stoul(b);
        });
        for (std::string& option : options) option.erase(0, option.find('-'));
        return options;
    }

    std::vector<std::string> Moves() const {
        std::vector<std::string> moves;
        for (const std::string& call : host.calls) {
            if (call.rfind("MoveMessages", 0) == 0) moves.push_back(call);
        }
        return moves;
    }

    static record::DayCounts Totals() {
        record::DayCounts totals;
        record::WithFilterRecord([&](const record::RecordData& data) {
            totals = record::Summarize(data, record::Today()).sinceBegun;
        });
        return totals;
    }
};

TEST_F(NotSpamCommandTest, TakesBackOnlyWhatWasTaughtAsSpamTeachesAllCleanMovesOnceAndCountsOnce) {
    record::NoteIncoming(kTaughtSpam, record::Verdict::BsfilterClean);
    record::NoteTaught(kTaughtSpam, bsfilter::Lesson::AddSpam);
    record::NoteIncoming(kArrivedSpam, record::Verdict::BsfilterSpam);
    g_whiteList.Parse("f@friend.test\tmy old friend\r\n");
    host.Select(kTaughtSpam);
    host.Select(kArrivedSpam);
    host.Select(kUnseen);
    Script({ui::Answer::Ok, ui::Answer::Yes, ui::Answer::Ok});
    OnNotSpam(FakeHost::MainWindow(), 0);

    EXPECT_EQ(Options(), (std::vector<std::string>{"--sub-spam", "--add-clean", "--add-clean", "--update"}));
    EXPECT_EQ(folder.Read("args").find("--sub-spam"), folder.Read("args").rfind("--sub-spam"));
    EXPECT_EQ(host.Source(1), std::string(kArrivedSpam).substr(std::strlen("X-Tolvane: spam\r\n")));
    EXPECT_EQ(Moves(), (std::vector<std::string>{"MoveMessages mail0|mail1|mail2 -> Main.mb\\!!!!Inbox\\ copy=0"}));
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "Command FilterSelected"), 0);

    const std::vector<ui::MessageBoxRecord>& boxes = userInterface->MessageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].caption, LoadMessage(IDS_NOT_SPAM_RESULT_CAPTION));
    EXPECT_EQ(boxes[1].text, LoadMessage(IDS_NOT_SPAM_RESULT, 3, 1, 3, 3) + "\r\n\r\n" +
                                 LoadMessage(IDS_NOT_SPAM_UNKNOWN, 1) + "\r\n\r\n" +
                                 LoadMessage(IDS_NOT_SPAM_ASK_WHITE_LIST));
    EXPECT_EQ(boxes[1].buttons, ui::Buttons::YesNo);
    // Yes: the senders join the list; the one already there keeps its note.
    EXPECT_EQ(boxes[2].text, LoadMessage(IDS_ADD_SENDER_TO_WHITE_LIST_RESULT, 2));
    EXPECT_EQ(folder.Read("WhiteList.txt"), "f@friend.test\tmy old friend\r\nnews@club.test\tClub\r\no@old.test\tOld\r\n");

    // Only the message that arrived as spam was a false positive; the one
    // taught as spam by hand no longer counts as missed spam.
    EXPECT_EQ(Totals().falsePositives, 1);
    EXPECT_EQ(Totals().bsfilterFalsePositives, 1);
    EXPECT_EQ(Totals().missedSpam, 0);

    // Again: nothing is taken back any more, every message stands taught
    // clean, so none is taught again; the false positive is still counted once.
    folder.Write("args", "");
    host.calls.clear();
    Script({ui::Answer::Ok, ui::Answer::No});
    OnNotSpam(FakeHost::MainWindow(), 0);
    EXPECT_EQ(Options(), std::vector<std::string>{});
    EXPECT_EQ(userInterface->MessageBoxes().back().text,
              LoadMessage(IDS_NOT_SPAM_RESULT, 3, 0, 0, 3) + "\r\n\r\n" + LoadMessage(IDS_NOT_SPAM_ALREADY_CLEAN, 3) +
                  "\r\n\r\n" + LoadMessage(IDS_NOT_SPAM_ASK_WHITE_LIST));
    EXPECT_EQ(Totals().falsePositives, 1);
}

TEST_F(NotSpamCommandTest, WithoutTheRecordEveryMessageIsTaughtCleanOnlyAndTheBoxSaysSo) {
    record::detail::ResetFilterRecordForTests();
    // A mailbox named without its last backslash gets one before the inbox.
    host.currentMailbox = "Main.mb";
    host.Select(kTaughtSpam);
    host.Select(kUnseen);
    Script({ui::Answer::Ok, ui::Answer::No});
    OnNotSpam(FakeHost::MainWindow(), 0);
    EXPECT_EQ(Options(), (std::vector<std::string>{"--add-clean", "--add-clean", "--update"}));
    EXPECT_EQ(Moves(), (std::vector<std::string>{"MoveMessages mail0|mail1 -> Main.mb\\!!!!Inbox\\ copy=0"}));
    EXPECT_EQ(userInterface->MessageBoxes().back().text, LoadMessage(IDS_NOT_SPAM_RESULT, 2, 0, 2, 2) + "\r\n\r\n" +
                                                             LoadMessage(IDS_NOT_SPAM_UNKNOWN, 2) + "\r\n\r\n" +
                                                             LoadMessage(IDS_NOT_SPAM_ASK_WHITE_LIST));
    EXPECT_EQ(g_whiteList.Serialize(), "");
}

TEST_F(NotSpamCommandTest, TheReportsButtonsActOnTheReportedMessage) {
    struct Case {
        ui::ReportChoice choice;
        std::vector<std::string> options, moves;
        const char* whiteList;
    };
    const Case cases[] = {
        {ui::ReportChoice::Close, {}, {}, ""},
        {ui::ReportChoice::NotSpam,
         {"--add-clean", "--update"},
         {"MoveMessages mail0 -> Main.mb\\!!!!Inbox\\ copy=0"},
         "news@club.test\tClub\r\n"},
        {ui::ReportChoice::AddSenderToWhiteList, {}, {}, "news@club.test\tClub\r\n"},
    };
    stub.Set("EXIT", "0");
    host.Select(kArrivedSpam);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.choice));
        g_whiteList.Clear();
        folder.Write("WhiteList.txt", "");
        folder.Write("args", "");
        host.calls.clear();
        // The report's OK, then for Not spam its white-list question.
        Script({ui::Answer::Ok, ui::Answer::Yes, ui::Answer::Ok});
        userInterface->SetReportAnswers({c.choice});
        OnJudgeOneMail(FakeHost::MainWindow(), 0);
        std::vector<std::string> options = Options();
        EXPECT_EQ(options, c.options);
        EXPECT_EQ(Moves(), c.moves);
        EXPECT_EQ(folder.Read("WhiteList.txt"), c.whiteList);
    }
}

}  // namespace
