// The host may filter incoming mail on another thread while a command's own
// host call, with its verdicts, begins and ends: the incoming side sees the
// command's verdict or none, never a verdict left over from a call that ended.
#include "bsfilter/Bsfilter.h"
#include "filter/CommandVerdicts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>

namespace {

TEST(CommandVerdictsConcurrency, IncomingFilteringWhileCallsBeginAndEnd) {
    const std::string known = "From: a@x.test\r\nSubject: s\r\n\r\nbody\r\n";
    const std::string other = "From: b@x.test\r\nSubject: s\r\n\r\nbody\r\n";
    std::atomic<bool> done{false};
    int wrong = 0;
    std::thread incoming([&] {
        while (!done.load()) {
            const std::optional<CommandVerdict> verdict = FindCommandVerdict(known);
            if ((verdict && verdict->verdict != bsfilter::Verdict::Spam) || FindCommandVerdict(other)) ++wrong;
        }
    });
    for (int call = 0; call < 2000; ++call) {
        CommandVerdicts verdicts;
        verdicts.Remember(known, bsfilter::Verdict::Spam);
        const CommandVerdictsScope during(verdicts);
        ASSERT_TRUE(FindCommandVerdict(known));
        EXPECT_EQ(FindCommandVerdict(known)->verdict, bsfilter::Verdict::Spam);
    }
    done = true;
    incoming.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_FALSE(FindCommandVerdict(known)) << "after the last call";
}

}  // namespace
