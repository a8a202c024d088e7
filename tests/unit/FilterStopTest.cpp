#include "bsfilter/ConfigCheck.h"
#include "filter/FilterStop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Options = std::vector<std::string>;

// bsfilter reads each line as an option; a name cut short stands for the one
// option it begins, and only the options that silence or replace judging
// count. The names come back as written: that is the line the user deletes.
TEST(ConfigCheck, FindsTheOptionsThatStopVerdicts) {
    struct Case {
        const char* config;
        Options found;
    };
    const Case cases[] = {
        {"## bsfilter.conf\r\n", {}},
        {"quiet\r\n", {"quiet"}},
        {"  quiet  \r\n", {"quiet"}},
        {"q\n", {"q"}},
        {"qui", {"qui"}},
        {"# quiet\r\n  #quiet\r\n\r\n", {}},
        {"pipe\r\nspam-cutoff 0.9\r\nadd-spam\r\n", {"pipe", "add-spam"}},
        {"show-db\r\n", {"show-db"}},
        {"imap\r\nimap-server mail.test\r\n", {"imap"}},
        {"jtokenizer mecab\r\nverbose\r\ndebug\r\nlist-spam\r\nauto-update\r\n", {}},
        // Names that begin several options, and names bsfilter does not know,
        // are not taken for one (bsfilter refuses them: its runs fail).
        {"s\r\nim\r\nquietly\r\n--quiet\r\n", {}},
        {"spam-cutoff quiet\r\n", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(bsfilter::FindOptionsThatStopVerdicts(c.config), c.found) << c.config;
}

TEST(FilterStop, FailedRunsInARowStopFilteringAndAJudgedRunEndsIt) {
    FilterStopWatch watch;
    watch.NoteJudgingRun(false, 1, "");
    watch.NoteJudgingRun(false, 1, "");
    EXPECT_FALSE(watch.Current().Any());
    EXPECT_FALSE(watch.TakeNotice()) << "two failures are not yet a stop";

    watch.NoteJudgingRun(false, 1, "\r\n  \r\nfirst.rb:85: cannot load such file -- MeCab (LoadError)\r\n\tfrom x\r\n");
    const std::optional<FilterStop> told = watch.TakeNotice();
    ASSERT_TRUE(told);
    EXPECT_EQ(told->failedRuns, 3);
    EXPECT_EQ(told->lastExitCode, 1);
    EXPECT_EQ(told->lastOutputLine, "first.rb:85: cannot load such file -- MeCab (LoadError)");

    watch.NoteJudgingRun(false, 2, std::string(500, 'x'));
    EXPECT_FALSE(watch.TakeNotice()) << "once a session";
    EXPECT_EQ(watch.Current().failedRuns, 4) << "the status box sees it while it lasts";
    EXPECT_EQ(watch.Current().lastOutputLine.size(), 200u);

    watch.NoteJudgingRun(true, 0, "");
    EXPECT_FALSE(watch.Current().Any());
    watch.NoteJudgingRun(false, 1, "");
    watch.NoteJudgingRun(false, 1, "");
    EXPECT_FALSE(watch.Current().Any()) << "the count starts again after a judged run";
}

TEST(FilterStop, MissingBsfilterAndOptionsAreToldOnceASession) {
    FilterStopWatch watch;
    watch.NoteBsfilterMissing();
    const std::optional<FilterStop> told = watch.TakeNotice();
    ASSERT_TRUE(told);
    EXPECT_TRUE(told->bsfilterMissing);
    watch.NoteStoppingOptions({"quiet"});
    EXPECT_FALSE(watch.TakeNotice());
    EXPECT_EQ(watch.Current().stoppingOptions, Options{"quiet"});

    // A run means bsfilter is there again; the option stays until the file is read again.
    watch.NoteJudgingRun(true, 1, "");
    EXPECT_FALSE(watch.Current().bsfilterMissing);
    EXPECT_TRUE(watch.Current().Any());
    watch.NoteStoppingOptions({});
    EXPECT_FALSE(watch.Current().Any());

    watch.StartSession();
    watch.NoteStoppingOptions({"pipe"});
    EXPECT_TRUE(watch.TakeNotice()) << "a new session tells again";
}

}  // namespace
