/*
 * Carries one FilterStopWatch through a sequence of runs and problem reports and compares two
 * views of it. Current() follows the state as it changes, while TakeNotice() hands out a stop once
 * and then stays empty until StartSession() is called. The order of calls within each test
 * matters, because every step builds on the state left by the one before.
 */
#include "filter/FilterStop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Options = std::vector<std::string>;

TEST(FilterStop, FailedRunsInARowStopFilteringAndAJudgedRunEndsIt) {
    FilterStopWatch watch;
    watch.NoteJudgingRun(false, 1, "");
    watch.NoteJudgingRun(false, 1, "");
    EXPECT_FALSE(watch.Current().Any());
    EXPECT_FALSE(watch.TakeNotice()) << "two failures are not yet a stop";

    // The third unjudged run in a row makes the stop. The expected text skips the empty and the
    // blank line before it and leaves out the indented line after it.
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
    // The notice was already taken for the missing bsfilter, so a second reason shows in Current()
    // only.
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
