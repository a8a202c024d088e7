// What "--show-db-status" tells, read as outside input: the learned counts
// of every language, lines that do not parse, and which class is short.
#include "bsfilter/DbStatus.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(DbStatus, ReadsTheLearnedCountsOfEveryLanguage) {
    struct Case {
        const char* output;
        bool read;
        long long clean;
        long long spam;
    };
    // After the language, the second number is the clean count and the fourth the spam count, each
    // summed over the languages: 5 from "C" and 3 from "ja" give 8 clean, and likewise 8 spam. The
    // last case shows the ceiling: 999999999999 + 5 would be 1000000000004, but the sum is held at
    // 1000000000000.
    const Case cases[] = {
        {"db C 108 5 110 5 204\ndb ja 48 3 83 3 120\n", true, 8, 8},
        {"db C 1 0 1 0 1\r\ndb ja 1 0 1 0 1\r\n", true, 0, 0},
        {"db C 50 20 1 0 51\n", true, 20, 0},
        {"db C 7\nlast\n", false, 0, 0},
        {"db C x 5 y z 1\n", false, 0, 0},
        {"db C 1 -5 1 3 1\n", false, 0, 0},
        {"", false, 0, 0},
        {"db C 1 999999999999 1 999999999999 1\ndb ja 1 999999999999 1 5 1\n", true, 1000000000000LL, 1000000000000LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        const auto counts = bsfilter::ReadLearnedCounts(c.output);
        ASSERT_EQ(counts.has_value(), c.read);
        if (!counts) continue;
        EXPECT_EQ(counts->clean, c.clean);
        EXPECT_EQ(counts->spam, c.spam);
    }
    // Each language on its own, in bsfilter's order.
    const std::vector<bsfilter::LanguageCounts> languages =
        bsfilter::ReadLearnedByLanguage("db C 108 5 110 6 204\ndb C x 5 y z 1\ndb ja 48 9 83 3 120\n");
    // The middle "C" line does not parse and is dropped, while the lines around it still count.
    // The size must hold before the entries are indexed.
    ASSERT_EQ(languages.size(), 2u);
    EXPECT_EQ(languages[0].language, "C");
    EXPECT_EQ(languages[0].clean, 5);
    EXPECT_EQ(languages[0].spam, 6);
    EXPECT_EQ(languages[1].language, "ja");
    EXPECT_EQ(languages[1].clean, 9);
    EXPECT_EQ(languages[1].spam, 3);

    // Reaching the required number is enough: 19 of 20 is short, 20 of 20 is not.
    const bsfilter::LearningShortfall shortfall = bsfilter::FindShortfall({19, 20}, 20);
    EXPECT_TRUE(shortfall.clean);
    EXPECT_FALSE(shortfall.spam);
}

}  // namespace
