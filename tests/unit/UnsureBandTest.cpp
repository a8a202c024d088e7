// The unsure band: which clean verdicts it sets aside around its lower bound
// and bsfilter's cutoff, the cutoff bsfilter's configuration file gives, what
// incoming filtering hands the host for an unsure message, that judge and
// process leaves the band alone and says what it overrode, and what the
// record keeps of unsure messages.
#include "CommandTestFixture.h"

#include "LoadMessage.h"
#include "bsfilter/Bsfilter.h"
#include "bsfilter/SpamCutoff.h"
#include "commands/OverriddenLists.h"
#include "commands/SpamCommands.h"
#include "filter/IncomingDecision.h"
#include "filter/IncomingFilter.h"
#include "record/RecordData.h"
#include "record/RecordDate.h"
#include "record/RecordFile.h"
#include "resources/ResourceIds.h"
#include "support/Stub.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using record::DayCounts;
using record::RecordData;
using record::Teaching;
using record::UnsureState;
using record::Verdict;
using testing_support::CommandTest;
using testing_support::FakeHost;
using testing_support::StubEnvironment;

const record::Day kDay = record::DayFromCivil({2026, 12, 1});

class UnsureBandTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        g_bsfilterExe = testing_support::StubProgram();
        g_iconvDll = testing_support::StubFolder() + "\\iconv.dll";
        g_bsfilterDb = folder.Core("bsfilterdb");
        g_bsfilterConfig = folder.Core("bsfilter.conf");
        g_workFolder = folder.Core("work");
        g_kestroProfile.SetUseUnsureBand(true);
    }

    void TearDown() override {
        g_okWordProfile.SetDefaults();
        g_ngWordProfile.SetDefaults();
        CommandTest::TearDown();
    }

    // The filter over one message as the host calls it, again at once while
    // it asks for that: each call's "result:action:parameter".
    static std::string Filter(const std::string& source) {
        std::string shown;
        for (int call = 0; call < 3; ++call) {
            int action = 0;
            char* param = nullptr;
            const int result = JudgeIncomingMessage(source.c_str(), "Main.mb\\", &action, &param);
            shown += (call ? " " : "") + std::to_string(result) + ":" + std::to_string(action) + ":" +
                     (param ? param : "");
            std::free(param);
            if (result != 3) break;
        }
        return shown;
    }

    StubEnvironment stub;
};

// bsfilter judges spam only above its cutoff, so the band runs from its lower
// bound up to and including the cutoff; the lists decide before it.
TEST_F(UnsureBandTest, TheBandAroundBothBounds) {
    g_whiteList.Parse("friend@friends.test\t\r\n");
    g_ngWordList.Parse("bitcoin\tAll\tText\tIgnoreCase\r\n");
    g_ngWordProfile.SetUsed(true);
    struct Case {
        const char* name;
        std::string message;
        int bsfilter;
        std::optional<double> probability;
        UnsureBand band;
        bool unsure;
    };
    const UnsureBand on{true, 0.5};
    const Case cases[] = {
        {"just below the lower bound", Mail("x@else.test"), 1, 0.499999, on, false},
        {"at the lower bound", Mail("x@else.test"), 1, 0.5, on, true},
        {"just above the lower bound", Mail("x@else.test"), 1, 0.500001, on, true},
        {"at the cutoff, still clean", Mail("x@else.test"), 1, 0.95, on, true},
        {"above the cutoff bsfilter says spam", Mail("x@else.test"), 0, 0.950001, on, false},
        {"a higher lower bound", Mail("x@else.test"), 1, 0.7, {true, 0.75}, false},
        {"at a higher lower bound", Mail("x@else.test"), 1, 0.75, {true, 0.75}, true},
        {"the band off", Mail("x@else.test"), 1, 0.7, {false, 0.5}, false},
        {"the white list decides first", Mail("friend@friends.test"), 1, 0.7, on, false},
        {"an NG word decides first", Mail("x@else.test", "bitcoin"), 1, 0.7, on, false},
        {"a failed run", Mail("x@else.test"), -1, std::nullopt, on, false},
        {"clean without a probability", Mail("x@else.test"), 1, std::nullopt, on, false},
    };
    for (const Case& c : cases) {
        IncomingDecision decision = DecideIncoming(ReadIncomingHeaders(c.message), [&] { return c.bsfilter; });
        MarkUnsure(decision, c.probability, c.band);
        EXPECT_EQ(decision.unsure, c.unsure) << c.name;
        EXPECT_FALSE(decision.unsure && decision.IsSpam()) << c.name;
    }
}

TEST(SpamCutoff, TheMethodsDefaultOrTheConfigurationsValue) {
    struct Case {
        const char* config;
        double cutoff;
    };
    const Case cases[] = {
        {"", 0.95},
        {"## bsfilter.conf\r\n", 0.95},
        {"method g\r\n", 0.9},
        {"method r\n", 0.582},
        {"  method   g  \r\nmethod rf\r\n", 0.95},
        {"spam-cutoff 0.8\r\n", 0.8},
        {"method g\r\nspam-cutoff=0.75\r\n", 0.75},
        {"spam-cutoff 0.8\r\nspam-cutoff 0.7\r\n", 0.7},
        {"# spam-cutoff 0.1\r\n  #method g\r\n", 0.95},
        {"spam-cutoff high\r\nmethod x\r\n", 0.95},
        {"spam-cutoff 1.5\r\n", 0.95},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(bsfilter::SpamCutoffOf(c.config), c.cutoff) << c.config;
}

// What the host is handed for an unsure message: its own header value or its
// own folder, no read mark; spam and clean mail go as before.
TEST_F(UnsureBandTest, IncomingFilteringSetsUnsureMailAside) {
    stub.Set("SPAM_WORD", "casino");
    stub.Set("PROBABILITY", "0.700000");
    g_kestroProfile.SetSetReadToSpamMail(true);
    const std::string doubtful = Mail("x@else.test");
    EXPECT_EQ(Filter(doubtful), "1:8:X-Tolvane: unsure");
    EXPECT_EQ(Filter("From: x@else.test\r\n\r\ncasino\r\n"), "3:2:R 2:0:\\!Trash\\");

    g_kestroProfile.SetProcessUnsureMail(UnsureGoFolder);
    EXPECT_EQ(Filter(doubtful), "0:-1:") << "no folder chosen: no action";
    g_kestroProfile.SetUnsureFolder("Main.mb\\Unsure\\");
    EXPECT_EQ(Filter(doubtful), "2:0:Main.mb\\Unsure\\");

    stub.Set("PROBABILITY", "0.499999");
    EXPECT_EQ(Filter(doubtful), "0:-1:");
    stub.Set("PROBABILITY", "0.700000");
    g_kestroProfile.SetUseUnsureBand(false);
    EXPECT_EQ(Filter(doubtful), "0:-1:");
}

// Judge and process keeps the rule it has: bsfilter alone, no band, so the
// host's filtering it asks for lets the doubtful message through; its result
// names the senders the lists would have let through.
TEST_F(UnsureBandTest, JudgeAndProcessLeavesTheBandAloneAndSaysWhatItOverrode) {
    stub.Set("SPAM_WORD", "casino");
    stub.Set("PROBABILITY", "0.700000");
    g_whiteList.Parse("pal@friend.test\t\r\nfriend.test\t\r\n");
    g_okWordList.Parse("[Order\tSubject\tText\tCase\r\n");
    g_okWordProfile.SetUsed(true);
    std::vector<std::string> filtered;
    host.filter = [&](const std::string& source) { filtered.push_back(Filter(source)); };
    host.Select(Mail("x@else.test"));
    host.Select("From: Pal <pal@friend.test>\r\nSubject: fun\r\n\r\ncasino\r\n");
    host.Select("From: Ann <ann@friend.test>\r\nSubject: fun\r\n\r\ncasino\r\n");
    host.Select("From: Pal <pal@friend.test>\r\nSubject: more\r\n\r\ncasino\r\n");
    host.Select("From: shop@shop.test\r\nSubject: [Order 5]\r\n\r\ncasino\r\n");
    host.Select("From: s@spam.test\r\nSubject: win\r\n\r\ncasino\r\n");
    OnJudgeAndProcess(FakeHost::MainWindow(), 0);
    EXPECT_EQ(filtered, (std::vector<std::string>{"0:-1:"}));
    const std::string named = "pal@friend.test, ann@friend.test, shop@shop.test";
    const std::string result = LoadMessage(IDS_JUDGE_AND_PROCESS_RESULT, 6, 5) + "\r\n" +
                               LoadMessage(IDS_JUDGE_OVERRODE_LISTS, 4, named.c_str());
    EXPECT_EQ(userInterface->MessageBoxes().back().text, result);
}

TEST(OverriddenLists, TheLineNamesTheFirstTenSendersOnce) {
    EXPECT_EQ(commands::WithOverriddenLists("Done.", 0, {}), "Done.");
    std::vector<std::string> senders;
    std::string named;
    for (int i = 1; i <= 11; ++i) {
        senders.push_back("s" + std::to_string(i) + "@x.test");
        if (i <= 10) named += (i > 1 ? ", " : "") + senders.back();
    }
    senders.push_back("s1@x.test");
    EXPECT_EQ(commands::WithOverriddenLists("Done.", 12, senders),
              "Done.\r\n" + LoadMessage(IDS_JUDGE_OVERRODE_LISTS_MORE, 12, named.c_str()));
}

// An unsure message is counted once on arrival and once as what the user
// last taught it, on the day it arrived; taking a teaching back takes its
// count back.
TEST(RecordData, UnsureMessagesAndWhatTheyWereTaught) {
    struct Case {
        const char* name;
        std::vector<Teaching> teachings;
        std::int64_t spam, clean;
        UnsureState state;
    };
    const Case cases[] = {
        {"not taught", {}, 0, 0, UnsureState::Untaught},
        {"taught spam, twice", {Teaching::Spam, Teaching::Spam}, 1, 0, UnsureState::TaughtSpam},
        {"taught clean", {Teaching::Clean}, 0, 1, UnsureState::TaughtClean},
        {"spam taken back, then clean", {Teaching::Spam, Teaching::TakeBackSpam, Teaching::Clean}, 0, 1,
         UnsureState::TaughtClean},
        {"spam, then clean over it", {Teaching::Spam, Teaching::Clean}, 0, 1, UnsureState::TaughtClean},
        {"taking back clean never taught", {Teaching::TakeBackClean}, 0, 0, UnsureState::Untaught},
    };
    for (const Case& c : cases) {
        RecordData data(kDay);
        data.NoteIncoming(kDay, 7, Verdict::BsfilterClean, true);
        data.NoteIncoming(kDay, 8, Verdict::BsfilterClean);
        for (Teaching t : c.teachings) {
            data.NoteTaught(kDay + 2, 7, t);
            data.NoteTaught(kDay + 2, 8, t);
        }
        const DayCounts& arrival = data.Days().at(kDay);
        EXPECT_EQ(arrival.unsure, 1) << c.name;
        EXPECT_EQ(arrival.bsfilterClean, 2) << c.name << ": an unsure message is bsfilter's clean verdict";
        EXPECT_EQ(arrival.unsureTaughtSpam, c.spam) << c.name;
        EXPECT_EQ(arrival.unsureTaughtClean, c.clean) << c.name;
        EXPECT_EQ(data.Find(7)->unsure, c.state) << c.name;
        EXPECT_EQ(data.Find(8)->unsure, UnsureState::None) << c.name;
    }
}

TEST(RecordFile, AnUnsureMessagesStateIsKeptAndOlderLinesStillRead) {
    RecordData data(kDay);
    data.NoteIncoming(kDay, 1, Verdict::BsfilterClean, true);
    data.NoteIncoming(kDay, 2, Verdict::BsfilterClean, true);
    data.NoteIncoming(kDay, 3, Verdict::BsfilterClean);
    data.NoteTaught(kDay, 2, Teaching::Spam);
    const std::string text = record::FormatRecord(data);
    EXPECT_EQ(text,
              "TolvaneRecord\t1\r\n"
              "begun\t20261201\r\n"
              "teachings\t20261201\r\n"
              "earlier\r\n"
              "day\t20261201\tbsfilterClean=3\ttaughtSpam=1\tmissedSpam=1\tbsfilterMissedSpam=1\tunsure=2"
              "\tunsureTaughtSpam=1\r\n"
              "verdict\t0000000000000001\t20261201\tC\t0\tU\r\n"
              "verdict\t0000000000000002\t20261201\tC\t1\tS\r\n"
              "verdict\t0000000000000003\t20261201\tC\t0\r\n"
              "taught\t0000000000000002\t1\t0\r\n");
    const std::optional<RecordData> back = record::ParseRecord(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(record::FormatRecord(*back), text);
    EXPECT_EQ(back->Find(2)->unsure, UnsureState::TaughtSpam);
    for (const char* line : {"verdict\t0000000000000001\t20261201\tC\t0\tX\r\n",
                             "verdict\t0000000000000001\t20261201\tC\t0\tU\t1\r\n"}) {
        EXPECT_FALSE(record::ParseRecord("TolvaneRecord\t1\r\nbegun\t20261201\r\n" + std::string(line))) << line;
    }
}

}  // namespace
