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

std::map<std::string, LearnedCounts> ReadLearnedCountsByLanguage(const std::string& output) {
    std::map<std::string, LearnedCounts> languages;
    ForEachOutputLine(output, [&](std::string_view line, std::string_view) {
        const std::vector<std::string_view> fields = SplitFields(line);
        if (fields.size() < 6 || fields[0] != "db") return;
        const std::optional<long long> clean = ParseCount(fields[3], 12);
        const std::optional<long long> spam = ParseCount(fields[5], 12);
        if (!clean || !spam) return;
        LearnedCounts& counts = languages[std::string(fields[1])];
        counts.clean = std::min(kMaxCount, counts.clean + *clean);
        counts.spam = std::min(kMaxCount, counts.spam + *spam);
    });
    return languages;
}

std::optional<LearnedCounts> ReadLearnedCounts(const std::string& output) {
    const std::map<std::string, LearnedCounts> languages = ReadLearnedCountsByLanguage(output);
    if (languages.empty()) return std::nullopt;
    LearnedCounts sum;
    for (const auto& language : languages) {
        sum.clean = std::min(kMaxCount, sum.clean + language.second.clean);
        sum.spam = std::min(kMaxCount, sum.spam + language.second.spam);
    }
    return sum;
}

LearningShortfall FindShortfall(const LearnedCounts& counts, int minimum) {
    LearningShortfall shortfall;
    shortfall.spam = counts.spam < minimum;
    shortfall.clean = counts.clean < minimum;
    return shortfall;
}

}  // namespace bsfilter
