/*
 * Turns the printed database status into message counts and compares them with a minimum.
 * ReadLearnedByLanguage does the parsing; the two other readers add up its entries, one by
 * language and one over all of them. Sums are capped at kMaxCount, so odd input cannot overflow
 * them.
 */
#include "bsfilter/DbStatus.h"

#include "bsfilter/OutputFields.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

namespace bsfilter {

namespace {

// Far beyond any real database; keeps a sum of outside numbers from overflowing.
constexpr long long kMaxCount = 1000000000000LL;

}  // namespace

std::vector<LanguageCounts> ReadLearnedByLanguage(const std::string& output) {
    std::vector<LanguageCounts> languages;
    ForEachOutputLine(output, [&](std::string_view line, std::string_view) {
        const std::vector<std::string_view> fields = SplitFields(line);
        // Field 5 is the last one read, hence six fields: "db ja 5000 120 4000 80" gives clean 120
        // and spam 80, the token counts being passed over.
        if (fields.size() < 6 || fields[0] != "db") return;
        // Twelve digits keep a count below kMaxCount, so a capped sum plus one more count stays
        // far inside long long.
        const std::optional<long long> clean = ParseCount(fields[3], 12);
        const std::optional<long long> spam = ParseCount(fields[5], 12);
        if (!clean || !spam) return;
        languages.push_back({std::string(fields[1]), *clean, *spam});
    });
    return languages;
}

std::map<std::string, LearnedCounts> ReadLearnedCountsByLanguage(const std::string& output) {
    std::map<std::string, LearnedCounts> languages;
    for (const LanguageCounts& language : ReadLearnedByLanguage(output)) {
        // A language's first line starts from zero counts; a repeated language adds to them.
        LearnedCounts& counts = languages[language.language];
        counts.clean = std::min(kMaxCount, counts.clean + language.clean);
        counts.spam = std::min(kMaxCount, counts.spam + language.spam);
    }
    return languages;
}

std::optional<LearnedCounts> ReadLearnedCounts(const std::string& output) {
    const std::vector<LanguageCounts> languages = ReadLearnedByLanguage(output);
    // Keeps "no usable line" apart from a database that reports zero messages.
    if (languages.empty()) return std::nullopt;
    LearnedCounts counts;
    for (const LanguageCounts& language : languages) {
        counts.clean = std::min(kMaxCount, counts.clean + language.clean);
        counts.spam = std::min(kMaxCount, counts.spam + language.spam);
    }
    return counts;
}

LearningShortfall FindShortfall(const LearnedCounts& counts, int minimum) {
    LearningShortfall shortfall;
    // Strictly fewer: with a minimum of 10, 9 is a shortfall and 10 is not.
    shortfall.spam = counts.spam < minimum;
    shortfall.clean = counts.clean < minimum;
    return shortfall;
}

}  // namespace bsfilter
