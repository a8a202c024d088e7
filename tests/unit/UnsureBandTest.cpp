// The unsure band: which clean verdicts it sets aside around its lower bound
// and bsfilter's cutoff, what incoming filtering hands the host for an unsure
// message, that judge and process leaves the band alone and says what it
// overrode.
#include "BsfilterCommandTest.h"

#include "LoadMessage.h"
#include "bsfilter/Bsfilter.h"
#include "commands/SpamCommands.h"
#include "filter/IncomingDecision.h"
#include "filter/IncomingFilter.h"
#include "resources/ResourceIds.h"
#include "support/Stub.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using testing_support::FakeHost;

class UnsureBandTest : public testing_support::BsfilterCommandTest {
protected:
    void SetUp() override {
        BsfilterCommandTest::SetUp();
        g_kestroProfile.SetUseUnsureBand(true);
    }

    void TearDown() override {
        g_okWordProfile.SetDefaults();
        g_ngWordProfile.SetDefaults();
        BsfilterCommandTest::TearDown();
    }
};

// bsfilter judges spam only above its cutoff, so the band runs from its lower
// bound up to and including the cutoff; the lists decide before it.
TEST_F(UnsureBandTest, TheBandAroundBothBounds) {
    g_whiteList.Parse("friend@friends.test\t\r\n");
    g_ngWordList.Parse("bitcoin\tAll\tText\tIgnoreCase\r\n");
    g_ngWordProfile.SetUsed(true);
    constexpr bsfilter::Verdict Spam = bsfilter::Verdict::Spam, Clean = bsfilter::Verdict::Clean,
                                Failed = bsfilter::Verdict::Failed;
    struct Case {
        const char* name;
        std::string message;
        bsfilter::Verdict bsfilter;
        std::optional<double> probability;
        UnsureBand band;
        bool unsure;
    };
    const UnsureBand on{true, 0.5};
    const Case cases[] = {
        {"just below the lower bound", Mail("x@else.test"), Clean, 0.499999, on, false},
        {"at the lower bound", Mail("x@else.test"), Clean, 0.5, on, true},
        {"just above the lower bound", Mail("x@else.test"), Clean, 0.500001, on, true},
        {"at the cutoff, still clean", Mail("x@else.test"), Clean, 0.95, on, true},
        {"above the cutoff bsfilter says spam", Mail("x@else.test"), Spam, 0.950001, on, false},
        {"a higher lower bound", Mail("x@else.test"), Clean, 0.7, {true, 0.75}, false},
        {"at a higher lower bound", Mail("x@else.test"), Clean, 0.75, {true, 0.75}, true},
        {"the band off", Mail("x@else.test"), Clean, 0.7, {false, 0.5}, false},
        {"the white list decides first", Mail("friend@friends.test"), Clean, 0.7, on, false},
        {"an NG word decides first", Mail("x@else.test", "bitcoin"), Clean, 0.7, on, false},
        {"a failed run", Mail("x@else.test"), Failed, std::nullopt, on, false},
        {"clean without a probability", Mail("x@else.test"), Clean, std::nullopt, on, false},
    };
    for (const Case& c : cases) {
        IncomingDecision decision = DecideIncoming(ReadIncomingHeaders(c.message), [&] { return c.bsfilter; });
        MarkUnsure(decision, c.probability, c.band);
        EXPECT_EQ(decision.unsure, c.unsure) << c.name;
        EXPECT_FALSE(decision.unsure && decision.IsSpam()) << c.name;
    }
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

// A message the command's run failed on is judged again in the host's
// filtering that the command asks for; that filtering still sets nothing
// aside, whatever the probability.
TEST_F(UnsureBandTest, AMessageJudgedAgainInTheCommandsFilteringIsNotSetAside) {
    stub.Set("SPAM_WORD", "casino");
    stub.Set("PROBABILITY", "0.700000");
    stub.Set("FAIL_WORD", "trouble");
    std::vector<std::string> filtered;
    host.filter = [&](const std::string& source) {
        // bsfilter judges again by the time the host filters.
        stub.Set("FAIL_WORD", "");
        filtered.push_back(Filter(source));
    };
    host.Select("From: x@else.test\r\nSubject: s\r\n\r\ntrouble\r\n");
    OnJudgeAndProcess(FakeHost::MainWindow(), 0);
    EXPECT_EQ(filtered, (std::vector<std::string>{"0:-1:"}));
    EXPECT_EQ(Filter("From: y@else.test\r\nSubject: s\r\n\r\ntrouble\r\n"), "1:8:X-Tolvane: unsure")
        << "on arrival the same message is set aside";
}

}  // namespace
