// The plug-in's filter as the host calls it for the messages a command hands
// it at its end: the command's verdicts taken instead of a run of bsfilter's,
// every message of the command known, none counted as incoming.
#include "BsfilterCommandTest.h"

#include "commands/SpamCommands.h"
#include "config/Settings.h"
#include "filter/IncomingDecision.h"
#include "filter/IncomingFilter.h"
#include "record/FilterRecord.h"
#include "record/RecordData.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using testing_support::FakeHost;

class IncomingFilterTest : public testing_support::BsfilterCommandTest {};

// The host's filtering that a command asks for at its end calls the plug-in's
// filter for each message kept: it takes bsfilter's verdict from the command
// instead of starting bsfilter again, and the lists, the NG words and the
// disposition decide as for any message. Once the command is over, the same
// messages go to bsfilter again, and come out the same.
TEST_F(IncomingFilterTest, TheHostsFilteringAfterACommandTakesItsVerdicts) {
    g_ngWordList.Parse("bitcoin\tAll\tText\tIgnoreCase\r\n");
    g_ngWordProfile.SetUsed(true);
    g_whiteList.Parse("pal@friend.test\t\r\n");
    const std::string friendCasino = "From: Pal <pal@friend.test>\r\nSubject: fun\r\n\r\ncasino\r\n";
    const std::string bitcoin = "From: x@else.test\r\nSubject: bitcoin\r\n\r\nhello\r\n";
    std::vector<std::string> filtered;
    host.filter = [&](const std::string& source) { filtered.push_back(Filter(source)); };
    const std::string pass = "0:-1:";
    const std::string tag = "1:8:X-Tolvane: spam";
    struct Case {
        int processSpamMail;
        bool readMark;
        HostCommandCallback command;
        // The messages the host filters, by their position, and what the filter hands it for each.
        std::vector<std::size_t> refiltered;
        std::vector<std::string> outcomes;
    };
    const Case cases[] = {
        // Spam goes to the trash; the host filters the rest. The friend's
        // spam stays by the white list, the NG word makes the other spam.
        {GoTrash, false, OnJudgeAndProcess, {1, 3}, {pass, "2:0:\\!Trash\\"}},
        // Tagged spam stays in place and is filtered too, as tagged: it is
        // marked read and not tagged twice; the NG word tags the other spam.
        {AddHeader, true, OnJudgeAndProcess, {0, 1, 2, 3}, {"3:2:R " + pass, pass, pass, "3:2:R " + tag}},
        // Process as spam: what the user taught as spam is spam to the filter
        // (as to the stand-in without its word, which finds all spam), and
        // already tagged.
        {AddHeader, true, OnProcessAsSpam, {0, 1, 2, 3}, {"3:2:R " + pass, "3:2:R " + pass, pass, "3:2:R " + pass}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.processSpamMail);
        g_kestroProfile.SetProcessSpamMail(c.processSpamMail);
        g_kestroProfile.SetSetReadToSpamMail(c.readMark);
        stub.Set("SPAM_WORD", c.command == OnJudgeAndProcess ? "casino" : "");
        host.ClearSelection();
        for (const std::string& source : {std::string(kSpam), std::string(kClean), friendCasino, bitcoin}) {
            host.Select(source);
        }
        folder.Write("args", "");
        filtered.clear();
        Script({ui::Answer::Ok, ui::Answer::Ok});
        c.command(FakeHost::MainWindow(), 0);
        const std::string option = c.command == OnJudgeAndProcess ? "--list-spam" : "--show-process --add-spam";
        std::vector<std::string> runs = {c.command == OnJudgeAndProcess ? "(message)" : "--add-spam",
                                         option + " " + Files(3)};
        if (c.command == OnProcessAsSpam) runs.push_back("--update");
        EXPECT_EQ(Runs(), runs) << "no run for the host's filtering";
        EXPECT_EQ(filtered, c.outcomes);

        // Afterwards each message is judged by bsfilter again, unless the white list clears it.
        folder.Write("args", "");
        std::vector<std::string> again;
        std::size_t judged = 0;
        for (std::size_t index : c.refiltered) {
            again.push_back(Filter(host.Source(index)));
            if (index != 2) ++judged;
        }
        EXPECT_EQ(again, c.outcomes);
        EXPECT_EQ(Runs().size(), judged);
    }
    g_ngWordProfile.SetDefaults();
}

// Every message a command hands to the host's filtering is the command's: one
// it judged or learned is not given to bsfilter again, also when the host
// hands the command its text with the terminating "." line and the filter
// without; one its run failed on is judged again. None counts as incoming.
TEST_F(IncomingFilterTest, TheHostsFilteringKnowsEveryMessageOfTheCommand) {
    record::detail::ResetFilterRecordForTests();
    record::LoadFilterRecord();
    const auto countedIncoming = [] {
        std::int64_t counted = 0;
        record::WithFilterRecord([&](const record::RecordData& data) {
            for (const auto& day : data.Days()) counted += day.second.Judged();
        });
        return counted;
    };
    const std::string trouble = "From: x@else.test\r\nSubject: s\r\n\r\ntrouble\r\n";
    const std::string dotted = ".\r\n";
    stub.Set("SPAM_WORD", "casino");
    stub.Set("FAIL_WORD", "trouble");
    std::vector<std::string> filtered;
    // The host hands the filter the messages without the "." line.
    host.filter = [&](const std::string& source) {
        filtered.push_back(Filter(source.substr(0, LengthForBsfilter(source))));
    };
    host.Select(kClean + dotted);
    host.Select(trouble);
    host.Select(kSpam);
    OnJudgeAndProcess(FakeHost::MainWindow(), 0);
    // The batch of two fails, each is judged alone, and the host's filtering
    // runs bsfilter once more for the message that had no verdict.
    EXPECT_EQ(Runs(), (std::vector<std::string>{"(message)", "--list-spam " + Files(2), "(message)", "(message)",
                                                "(message)"}));
    EXPECT_EQ(filtered, (std::vector<std::string>{"0:-1:", "0:-1:"}));
    EXPECT_EQ(countedIncoming(), 0);

    // Process as spam, tagging: the message bsfilter could not learn is
    // judged again, the learned one not, and neither gets the header twice.
    g_kestroProfile.SetProcessSpamMail(AddHeader);
    stub.Set("SPAM_WORD", "");
    folder.Write("args", "");
    filtered.clear();
    host.ClearSelection();
    host.Select(kSpam + dotted);
    host.Select(trouble);
    Script({ui::Answer::Ok, ui::Answer::Ok});
    OnProcessAsSpam(FakeHost::MainWindow(), 0);
    EXPECT_EQ(Runs(), (std::vector<std::string>{"--add-spam", "--add-spam", "--update", "(message)"}));
    EXPECT_EQ(filtered, (std::vector<std::string>{"0:-1:", "0:-1:"}));
    EXPECT_EQ(countedIncoming(), 0);
    record::detail::ResetFilterRecordForTests();
}

}  // namespace
