/*
 * Sums the learned message counts over the "db" lines of bsfilter's status output, then compares
 * the sums with a minimum.
 */
#include "bsfilter/DbStatus.h"

#include "bsfilter/OutputFields.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace bsfilter {

namespace {

// Far beyond any real database; keeps a sum of outside numbers from overflowing.
constexpr long long kMaxCount = 1000000000000LL;

}  // namespace

std::optional<LearnedCounts> ReadLearnedCounts(const std::string& output) {
    std::optional<LearnedCounts> counts;
    ForEachOutputLine(output, [&](std::string_view line, std::string_view) {
        const std::vector<std::string_view> fields = SplitFields(line);
        if (fields.size() < 6 || fields[0] != "db") return;
        // In "db ja 100 20 30 5", fields 3 and 5 give 20 clean and 5 spam messages.
        const std::optional<long long> clean = ParseCount(fields[3], 12);
        const std::optional<long long> spam = ParseCount(fields[5], 12);
        if (!clean || !spam) return;
        // Created at the first valid line, so an empty result differs from counts of zero.
        if (!counts) counts.emplace();
        counts->clean = std::min(kMaxCount, counts->clean + *clean);
        counts->spam = std::min(kMaxCount, counts->spam + *spam);
    });
    return counts;
}

LearningShortfall FindShortfall(const LearnedCounts& counts, int minimum) {
    LearningShortfall shortfall;
    // Reaching the minimum exactly is enough: 10 of 10 is no shortfall.
    shortfall.spam = counts.spam < minimum;
    shortfall.clean = counts.clean < minimum;
    return shortfall;
}

}  // namespace bsfilter
