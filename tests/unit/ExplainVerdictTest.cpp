// The one-message test's explanation: each rule's line as the lists and
// switches decide, the final verdict and the action the settings give, and
// bsfilter's clues from its "--debug" output.
#include "CommandTestFixture.h"

#include "LoadMessage.h"
#include "Locks.h"
#include "Paths.h"
#include "commands/VerdictExplanation.h"
#include "lists/LiveLists.h"
#include "platform/FileFaults.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using testing_support::CommandTest;

// A "word probability" line gives the place, the word, how often it occurs and its probability.
// The "tokenizer" line yields no clue. There is no "combined probability" line here; tests that
// need one append it.
const char kDebug[] =
    "tokenizer body casino\n"
    "word probability body casino 2 0.999889\n"
    "word probability subject meeting 1 0.000500\n"
    "word probability body the 3 0.375016\n";

using bsfilter::Judgement;
using bsfilter::Verdict;
// The second value is bsfilter's exit code: 0 for spam, 1 for clean.
const Judgement kSpamVerdict{Verdict::Spam, 0};
const Judgement kCleanVerdict{Verdict::Clean, 1};

// Splits at CR LF and keeps empty lines, which Decision needs to find the end of the steps. Text
// after the last CR LF is dropped: "a\r\n\r\nb" gives "a" and "".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

class ExplainVerdictTest : public CommandTest {
protected:
    // The word list switches are globals that tests here turn on; left on, they would change what
    // the next test's report says.
    void TearDown() override {
        g_okWordProfile.SetDefaults();
        g_ngWordProfile.SetDefaults();
        CommandTest::TearDown();
    }

    // The steps, below their heading.
    std::vector<std::string> Decision(const std::string& message, const Judgement& judgement) {
        std::vector<std::string> lines =
            Lines(commands::ExplainVerdict(message, "Main.mb\\", judgement, kDebug).details);
        const auto heading = std::find(lines.begin(), lines.end(), LoadMessage(IDS_EXPLAIN_DECISION_HEADING));
        // A report without the heading gives no steps, so a comparison with the expected ones
        // fails instead of reading past the end.
        if (heading == lines.end()) return {};
        // The steps end at the first empty line after the heading, or with the report if there is
        // none; the clues come later and stay out.
        const auto blank = std::find(heading, lines.end(), "");
        return std::vector<std::string>(heading + 1, blank);
    }

    // The report's first lines: what bsfilter says, what happens on arrival
    // and what judge and process would do, for bsfilter's exit code
    // `bsfilterResult` (a run that failed for any other) and the debug output
    // `debug`.
    std::vector<std::string> Summary(const std::string& message, int bsfilterResult,
                                     const std::string& debug = kDebug) {
        // Only 0 and 1 are verdicts. Any other code, such as -1, becomes a failed run that carries
        // the code along, since the report prints it.
        const Judgement judgement = bsfilterResult == 0   ? kSpamVerdict
                                    : bsfilterResult == 1 ? kCleanVerdict
                                                          : Judgement{Verdict::Failed, bsfilterResult};
        return Lines(commands::ExplainVerdict(message, "Main.mb\\", judgement, debug).summary);
    }
};

TEST_F(ExplainVerdictTest, EachRuleSaysWhatItFound) {
    // The lists are filled straight from text, without their files. The two entries cover both
    // kinds of white list match: a full address and a whole domain.
    g_whiteList.Parse("friend@friends.test\t\r\nwork.test\t\r\n");
    g_okWordList.Parse("[Order\tSubject\tText\tCase\r\n");
    g_ngWordList.Parse("bitcoin\tAll\tText\tIgnoreCase\r\n");
    // Entries alone do nothing: a word list is consulted only while its switch is on.
    g_okWordProfile.SetUsed(true);
    g_ngWordProfile.SetUsed(true);
    // This test sets no action for spam, so the expected one is a move to !Trash in the mailbox
    // the message is in, here Main.mb.
    const std::string trash = LoadMessage(IDS_EXPLAIN_ACTION_MOVE, "Main.mb\\!Trash\\");
    const std::string bandOff = LoadMessage(IDS_EXPLAIN_UNSURE_OFF);
    struct Case {
        std::string message;
        Judgement bsfilter;
        // One line per step, in a fixed order: white list, OK words, bsfilter, combined
        // probability, NG words, unsure band, verdict, action. The index checks at the end of this
        // test rely on that order.
        std::vector<std::string> lines;
    };
    // The first rule that decides makes the later ones "skipped". A white list hit skips the OK
    // words, and either of them outranks bsfilter, whose line still names the verdict that was
    // passed over. NG words are tried only when bsfilter did not say spam: "bitcoin" is skipped
    // after a spam verdict but decides after a clean one or a failed run. In the third case the
    // subject matches both word lists, and the OK word wins.
    const Case cases[] = {
        {Mail("Old Friend <friend@friends.test>"), kSpamVerdict,
         {LoadMessage(IDS_EXPLAIN_WHITE_LIST_HIT, "friend@friends.test"), LoadMessage(IDS_EXPLAIN_OK_WORD_SKIPPED),
          LoadMessage(IDS_EXPLAIN_BSFILTER_SKIPPED, "spam"), LoadMessage(IDS_EXPLAIN_NO_COMBINED_PROBABILITY),
          LoadMessage(IDS_EXPLAIN_NG_WORD_SKIPPED), bandOff, LoadMessage(IDS_EXPLAIN_VERDICT_NOT_SPAM),
          LoadMessage(IDS_EXPLAIN_ACTION_PASS)}},
        {Mail("boss@work.test"), kCleanVerdict,
         {LoadMessage(IDS_EXPLAIN_WHITE_LIST_HIT, "work.test"), LoadMessage(IDS_EXPLAIN_OK_WORD_SKIPPED),
          LoadMessage(IDS_EXPLAIN_BSFILTER_SKIPPED, "clean"), LoadMessage(IDS_EXPLAIN_NO_COMBINED_PROBABILITY),
          LoadMessage(IDS_EXPLAIN_NG_WORD_SKIPPED), bandOff, LoadMessage(IDS_EXPLAIN_VERDICT_NOT_SPAM),
          LoadMessage(IDS_EXPLAIN_ACTION_PASS)}},
        {Mail("news@shop.test", "[Order 12] bitcoin"), kSpamVerdict,
         {LoadMessage(IDS_EXPLAIN_WHITE_LIST_MISS),
          LoadMessage(IDS_EXPLAIN_OK_WORD_HIT, "[Order", LoadMessage(IDS_EXPLAIN_TARGET_SUBJECT).c_str()),
          LoadMessage(IDS_EXPLAIN_BSFILTER_SKIPPED, "spam"), LoadMessage(IDS_EXPLAIN_NO_COMBINED_PROBABILITY),
          LoadMessage(IDS_EXPLAIN_NG_WORD_SKIPPED), bandOff, LoadMessage(IDS_EXPLAIN_VERDICT_NOT_SPAM),
          LoadMessage(IDS_EXPLAIN_ACTION_PASS)}},
        {Mail("x@spam.test", "bitcoin"), kSpamVerdict,
         {LoadMessage(IDS_EXPLAIN_WHITE_LIST_MISS), LoadMessage(IDS_EXPLAIN_OK_WORD_MISS),
          LoadMessage(IDS_EXPLAIN_BSFILTER_SPAM), LoadMessage(IDS_EXPLAIN_NO_COMBINED_PROBABILITY),
          LoadMessage(IDS_EXPLAIN_NG_WORD_SKIPPED), bandOff, LoadMessage(IDS_EXPLAIN_VERDICT_SPAM), trash}},
        {Mail("x@spam.test", "BITCOIN doubler"), kCleanVerdict,
         {LoadMessage(IDS_EXPLAIN_WHITE_LIST_MISS), LoadMessage(IDS_EXPLAIN_OK_WORD_MISS),
          LoadMessage(IDS_EXPLAIN_BSFILTER_CLEAN), LoadMessage(IDS_EXPLAIN_NO_COMBINED_PROBABILITY),
          LoadMessage(IDS_EXPLAIN_NG_WORD_HIT, "bitcoin", LoadMessage(IDS_EXPLAIN_TARGET_ALL).c_str()),
          bandOff, LoadMessage(IDS_EXPLAIN_VERDICT_SPAM), trash}},
        {Mail("x@spam.test", "lunch"), {Verdict::Failed, -1},
         {LoadMessage(IDS_EXPLAIN_WHITE_LIST_MISS), LoadMessage(IDS_EXPLAIN_OK_WORD_MISS),
          LoadMessage(IDS_EXPLAIN_BSFILTER_FAILED, -1), LoadMessage(IDS_EXPLAIN_NO_COMBINED_PROBABILITY),
          LoadMessage(IDS_EXPLAIN_NG_WORD_MISS), bandOff, LoadMessage(IDS_EXPLAIN_VERDICT_NOT_SPAM),
          LoadMessage(IDS_EXPLAIN_ACTION_PASS)}},
        // A run bsfilter did not finish ends with the exit code of "clean":
        // no verdict, and the NG words still apply.
        {Mail("x@spam.test", "bitcoin lunch"), {Verdict::Failed, 1},
         {LoadMessage(IDS_EXPLAIN_WHITE_LIST_MISS), LoadMessage(IDS_EXPLAIN_OK_WORD_MISS),
          LoadMessage(IDS_EXPLAIN_BSFILTER_FAILED, 1), LoadMessage(IDS_EXPLAIN_NO_COMBINED_PROBABILITY),
          LoadMessage(IDS_EXPLAIN_NG_WORD_HIT, "bitcoin", LoadMessage(IDS_EXPLAIN_TARGET_ALL).c_str()),
          bandOff, LoadMessage(IDS_EXPLAIN_VERDICT_SPAM), trash}},
    };
    // Whole lists are compared, so a step that is missing, extra or out of order fails as well as
    // a wrong text.
    for (const Case& c : cases) EXPECT_EQ(Decision(c.message, c.bsfilter), c.lines) << c.message;

    // Switched off, a word list is not consulted, and says so.
    g_okWordProfile.SetUsed(false);
    // Both lists still hold their entries, and the subject below contains a word of each, so only
    // the switches can explain the "off" lines.
    g_ngWordProfile.SetUsed(false);
    const std::vector<std::string> off = Decision(Mail("x@spam.test", "[Order bitcoin"), kCleanVerdict);
    // Steps 1, 4 and 6 are the OK words, the NG words and the verdict. With the NG list off,
    // bsfilter's clean verdict stands.
    EXPECT_EQ(off[1], LoadMessage(IDS_EXPLAIN_OK_WORD_OFF));
    EXPECT_EQ(off[4], LoadMessage(IDS_EXPLAIN_NG_WORD_OFF));
    EXPECT_EQ(off[6], LoadMessage(IDS_EXPLAIN_VERDICT_NOT_SPAM));
}

// The first lines tell one story: bsfilter's verdict beside its cutoff,
// then what happens on arrival and which rule makes it so, so that a list
// overriding bsfilter reads as that and not as a contradiction.
TEST_F(ExplainVerdictTest, FirstWhatBsfilterSaysThenWhatHappensOnArrival) {
    g_whiteList.Parse("friend@friends.test\t\r\nwork.test\t\r\n");
    g_okWordList.Parse("[Order\tSubject\tText\tCase\r\n");
    g_ngWordList.Parse("bitcoin\tAll\tText\tIgnoreCase\r\n");
    g_okWordProfile.SetUsed(true);
    g_ngWordProfile.SetUsed(true);
    // Makes judge and process name the white list entry it would take off when it moves a listed
    // sender's message.
    g_kestroProfile.SetRemoveSpamFromWhiteList(true);
    // The last field is the probability, and the report shows it with the digits given here, not
    // rounded. This test names no configuration file, and the cutoff printed beside it is then
    // 0.95.
    const std::string high = std::string(kDebug) + "combined probability m.eml 1 0.999900\n";
    const std::string low = std::string(kDebug) + "combined probability m.eml 1 0.120000\n";
    const std::string saysSpam = LoadMessage(IDS_EXPLAIN_BSFILTER_SAYS_SPAM, "0.999900", "0.95");
    const std::string saysClean = LoadMessage(IDS_EXPLAIN_BSFILTER_SAYS_CLEAN, "0.120000", "0.95");
    // Arrival and judge and process have texts of their own even where both move to the same
    // folder, because they can disagree about one message.
    const std::string toTrash = LoadMessage(IDS_EXPLAIN_ARRIVAL_MOVE, "Main.mb\\!Trash\\");
    const std::string moved = LoadMessage(IDS_EXPLAIN_COMMAND_MOVE, "Main.mb\\!Trash\\");
    const std::string kept = LoadMessage(IDS_EXPLAIN_COMMAND_KEPT);
    struct Case {
        std::string message;
        // bsfilter's exit code, turned into a judgement by Summary.
        int bsfilter;
        std::string debug;
        // Exactly three lines: what bsfilter says, what arrival does and which rule decides it,
        // and what judge and process would do.
        std::vector<std::string> story;
    };
    // The third line follows bsfilter alone. The message with the OK word is kept on arrival, yet
    // judge and process would move it, as bsfilter says spam; the one with the NG word goes to the
    // trash on arrival, yet judge and process would keep it, as bsfilter says clean. Without a
    // probability line, the first line names the verdict and the cutoff only.
    const Case cases[] = {
        // The white list keeps the friend; judge and process goes by bsfilter alone and takes the entry off.
        {Mail("Old Friend <friend@friends.test>"), 0, high,
         {saysSpam, LoadMessage(IDS_EXPLAIN_ARRIVAL_WHITE_LIST, "friend@friends.test"),
          moved + LoadMessage(IDS_EXPLAIN_COMMAND_WHITE_LIST, "friend@friends.test")}},
        {Mail("boss@work.test"), 1, low, {saysClean, LoadMessage(IDS_EXPLAIN_ARRIVAL_WHITE_LIST, "work.test"), kept}},
        {Mail("news@shop.test", "[Order 12]"), 0, high,
         {saysSpam, LoadMessage(IDS_EXPLAIN_ARRIVAL_OK_WORD, "[Order"), moved}},
        {Mail("x@spam.test"), 0, high, {saysSpam, LoadMessage(IDS_EXPLAIN_ARRIVAL_BSFILTER, toTrash.c_str()), moved}},
        {Mail("x@spam.test", "bitcoin"), 1, low,
         {saysClean, LoadMessage(IDS_EXPLAIN_ARRIVAL_NG_WORD, "bitcoin", toTrash.c_str()), kept}},
        {Mail("x@spam.test"), 1, low, {saysClean, LoadMessage(IDS_EXPLAIN_ARRIVAL_CLEAN), kept}},
        {Mail("x@spam.test"), 1, kDebug,
         {LoadMessage(IDS_EXPLAIN_BSFILTER_SAYS_NO_PROBABILITY, "clean", "0.95"), LoadMessage(IDS_EXPLAIN_ARRIVAL_CLEAN),
          kept}},
        // A failed run's probability line is no verdict's.
        {Mail("x@spam.test"), -1, high,
         {LoadMessage(IDS_EXPLAIN_BSFILTER_SAYS_NOTHING, -1), LoadMessage(IDS_EXPLAIN_ARRIVAL_FAILED), kept}},
    };
    for (const Case& c : cases) EXPECT_EQ(Summary(c.message, c.bsfilter, c.debug), c.story) << c.message;

    // Without RemoveSpamFromWhiteList the entry stays.
    g_kestroProfile.SetRemoveSpamFromWhiteList(false);
    // The move itself is unchanged; only the part about the white list entry is gone from the
    // third line.
    EXPECT_EQ(Summary(Mail("friend@friends.test"), 0)[2], moved);
}

// bsfilter's own cutoff is the one its configuration file sets; with the
// band on, the probability is placed against both bounds, and an unsure
// message says where it goes on arrival and that judge and process keeps it.
TEST_F(ExplainVerdictTest, TheProbabilityAgainstTheCutoffAndTheBand) {
    // Has to stand before the assignment to g_bsfilterConfig, so that the path from before the
    // test is the one it holds.
    testing_support::GlobalScope<std::string> config{g_bsfilterConfig};
    // 0.8 differs from the 0.95 reported without a configuration file, so the expected texts can
    // only match if this file is read.
    folder.Write("bsfilter.conf", "method g\r\nspam-cutoff 0.8\r\n");
    g_bsfilterConfig = folder.Core("bsfilter.conf");
    g_kestroProfile.SetUseUnsureBand(true);
    // Only the lower bound is a setting. The upper bound is bsfilter's cutoff, so the band here
    // runs from 0.6 to 0.8.
    g_kestroProfile.SetUnsureLowerBound(0.6);
    // The field name is set without its prefix: the header in the report reads "X-Spam".
    g_kestroProfile.SetSpamHeaderFieldName("Spam");
    // Takes the probability as text, so that the digits expected in the report are exactly those
    // written in the debug line.
    const auto debug = [](const char* probability) {
        return std::string(kDebug) + "combined probability m.eml 1 " + probability + "\n";
    };
    const std::string header = LoadMessage(IDS_EXPLAIN_ARRIVAL_HEADER, "X-Spam: unsure");
    // 0.7 is below the cutoff, so bsfilter answers clean with exit code 1, but it lies in the band
    // and the message is unsure on arrival. Judge and process does not use the band and keeps it.
    const std::vector<std::string> unsure = Summary(Mail("x@spam.test"), 1, debug("0.700000"));
    EXPECT_EQ(unsure, (std::vector<std::string>{
                          LoadMessage(IDS_EXPLAIN_BSFILTER_SAYS_CLEAN, "0.700000", "0.8") +
                              LoadMessage(IDS_EXPLAIN_IN_BAND, "0.6", "0.8"),
                          LoadMessage(IDS_EXPLAIN_ARRIVAL_UNSURE, header.c_str()),
                          LoadMessage(IDS_EXPLAIN_COMMAND_KEPT_NOT_UNSURE)}));
    // Just under the lower bound. The value is neither rounded to 0.6 nor taken into the band.
    EXPECT_EQ(Summary(Mail("x@spam.test"), 1, debug("0.599000"))[0],
              LoadMessage(IDS_EXPLAIN_BSFILTER_SAYS_CLEAN, "0.599000", "0.8") +
                  LoadMessage(IDS_EXPLAIN_OUTSIDE_BAND, "0.6", "0.8"));
    // Above the cutoff, where bsfilter itself says spam: the band does not reach there either.
    EXPECT_EQ(Summary(Mail("x@spam.test"), 0, debug("0.810000"))[0],
              LoadMessage(IDS_EXPLAIN_BSFILTER_SAYS_SPAM, "0.810000", "0.8") +
                  LoadMessage(IDS_EXPLAIN_OUTSIDE_BAND, "0.6", "0.8"));

    // The steps say it too, and the move goes to the unsure folder by its display name.
    g_kestroProfile.SetProcessUnsureMail(UnsureGoFolder);
    g_kestroProfile.SetUnsureFolder("Main.mb\\Unsure\\");
    const std::vector<std::string> lines =
        Lines(commands::ExplainVerdict(Mail("x@spam.test"), "Main.mb\\", kCleanVerdict, debug("0.700000")).details);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.begin() + 9),
              (std::vector<std::string>{LoadMessage(IDS_EXPLAIN_BSFILTER_CLEAN),
                                        LoadMessage(IDS_EXPLAIN_COMBINED_PROBABILITY, "0.700000", "0.8"),
                                        LoadMessage(IDS_EXPLAIN_NG_WORD_OFF), LoadMessage(IDS_EXPLAIN_UNSURE_IN, "0.6"),
                                        LoadMessage(IDS_EXPLAIN_VERDICT_UNSURE),
                                        LoadMessage(IDS_EXPLAIN_ACTION_MOVE, "Main.mb\\Unsure\\")}));
    const std::vector<std::string> below =
        Lines(commands::ExplainVerdict(Mail("x@spam.test"), "Main.mb\\", kCleanVerdict, debug("0.500000")).details);
    EXPECT_EQ(below[6], LoadMessage(IDS_EXPLAIN_UNSURE_BELOW, "0.6"));
    EXPECT_EQ(below[8], LoadMessage(IDS_EXPLAIN_ACTION_PASS));
}

TEST_F(ExplainVerdictTest, TheActionFollowsTheSettings) {
    struct Case {
        int process;
        bool readMark;
        // Only the closing steps of the decision; the rules before them are not this test's
        // concern.
        std::vector<std::string> action;
        std::string command;
    };
    g_kestroProfile.SetSpamFolder("Other.mb\\Spam\\");
    // With this on, the mailbox is the message's own and only the path inside it comes from the
    // setting: "Other.mb\\Spam\\" becomes "Main.mb\\Spam\\" for a message in Main.mb.
    g_kestroProfile.SetGoFolderSameRelativeFolderPath(true);
    g_kestroProfile.SetSpamHeaderFieldName("Spam");
    // The read mark is independent of the action: it is set on a message that moves and also on
    // one that stays. In the steps it is a line of its own before the action, while for judge and
    // process it is added to the end of the same line.
    const Case cases[] = {
        {GoFolder, true,
         {LoadMessage(IDS_EXPLAIN_ACTION_READ_MARK), LoadMessage(IDS_EXPLAIN_ACTION_MOVE, "Main.mb\\Spam\\")},
         LoadMessage(IDS_EXPLAIN_COMMAND_MOVE, "Main.mb\\Spam\\") + LoadMessage(IDS_EXPLAIN_COMMAND_READ_MARK)},
        {AddHeader, false, {LoadMessage(IDS_EXPLAIN_ACTION_HEADER, "X-Spam: spam")},
         LoadMessage(IDS_EXPLAIN_COMMAND_HEADER, "X-Spam: spam")},
        {NoMove, true, {LoadMessage(IDS_EXPLAIN_ACTION_READ_MARK), LoadMessage(IDS_EXPLAIN_ACTION_NONE)},
         LoadMessage(IDS_EXPLAIN_COMMAND_STAYS) + LoadMessage(IDS_EXPLAIN_COMMAND_READ_MARK)},
    };
    for (const Case& c : cases) {
        g_kestroProfile.SetProcessSpamMail(c.process);
        g_kestroProfile.SetSetReadToSpamMail(c.readMark);
        const std::vector<std::string> lines = Decision(Mail("x@spam.test"), kSpamVerdict);
        // Compares as many lines from the end as the case lists, so a read mark line too many
        // would go unseen here. The next check takes the whole line for judge and process, where
        // it would show.
        EXPECT_EQ(std::vector<std::string>(lines.end() - c.action.size(), lines.end()), c.action) << c.process;
        EXPECT_EQ(Summary(Mail("x@spam.test"), 0)[2], c.command) << c.process;
    }
}

TEST_F(ExplainVerdictTest, TheCluesEachWayWithTheirProbabilities) {
    const std::vector<std::string> lines =
        Lines(commands::ExplainVerdict(Mail("x@spam.test"), "Main.mb\\", kSpamVerdict, kDebug).details);
    // The clues follow the decision steps in the same text, so their heading has to be found
    // first.
    const auto clues = std::find(lines.begin(), lines.end(), LoadMessage(IDS_EXPLAIN_CLUES_HEADING));
    ASSERT_NE(clues, lines.end());
    // A word goes to the side its probability leans to: 0.999889 to spam, 0.000500 and 0.375016 to
    // clean. The count is shown only above one, so "casino" has "body x2" and "meeting" plain
    // "subject".
    const std::vector<std::string> expected = {
        LoadMessage(IDS_EXPLAIN_CLUES_HEADING),
        LoadMessage(IDS_EXPLAIN_CLUES_SPAM),
        LoadMessage(IDS_EXPLAIN_CLUE, "0.999889", "casino", "body x2"),
        LoadMessage(IDS_EXPLAIN_CLUES_CLEAN),
        LoadMessage(IDS_EXPLAIN_CLUE, "0.000500", "meeting", "subject"),
        LoadMessage(IDS_EXPLAIN_CLUE, "0.375016", "the", "body x3"),
    };
    // The clues run to the end of the details, so anything printed after them would fail here too.
    EXPECT_EQ(std::vector<std::string>(clues, lines.end()), expected);

    // An empty debug output still gives a report, which closes with a line saying that there are
    // no clues.
    const std::vector<std::string> none = Lines(commands::ExplainVerdict(Mail("x@spam.test"), "Main.mb\\", kCleanVerdict, "").details);
    EXPECT_EQ(none.back(), LoadMessage(IDS_EXPLAIN_NO_CLUES));
}

// A list whose file could not be read is named below what happens on
// arrival: that was decided without its entries.
TEST_F(ExplainVerdictTest, AListNotReadIsNamed) {
    folder.Write("WhiteList.txt", "friend@friends.test\t\r\n");
    // The next read of this file fails with error 32, which Windows gives when another program
    // holds the file; the 1 limits it to one read. It must be arranged before the lists are
    // loaded.
    platform::detail::SetReadFailuresForTests(g_whiteListFile, 32, 1);
    // The lock is a temporary, held until the load returns and released before the report is made.
    LoadLiveLists(SettingsLock());
    // The sender is in the file, but the entry was never loaded.
    const std::vector<std::string> lines = Summary("From: friend@friends.test\r\nSubject: hi\r\n\r\nb\r\n", 1);
    // Ends the arranged failure, then empties the file and loads again, so that neither the unread
    // state nor the friend's entry reaches another test. This comes before the checks because a
    // failing ASSERT leaves the test at once.
    platform::detail::SetReadFailuresForTests("", 0, 0);
    folder.Write("WhiteList.txt", "");
    LoadLiveLists(SettingsLock());
    ASSERT_GE(lines.size(), 3u);
    // The warning takes the third place, where the other tests find the line for judge and
    // process.
    EXPECT_EQ(lines[2], LoadMessage(IDS_EXPLAIN_LIST_UNREAD, g_whiteListFile.c_str()));
}

}  // namespace
