#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// What bsfilter's "--show-db-status" says it has learned: one line a language,
// "db <language> <clean tokens> <clean messages> <spam tokens> <spam messages> ...".
namespace bsfilter {

/// Messages learned, summed over the languages.
struct LearnedCounts {
    long long clean = 0;
    long long spam = 0;
};

/// What one "db" line says a language has learned.
struct LanguageCounts {
    std::string language;
    long long clean = 0;
    long long spam = 0;
};

/// One entry per "db" line of `output` that gives both counts, in bsfilter's order.
std::vector<LanguageCounts> ReadLearnedByLanguage(const std::string& output);

/// The counts of the "db" lines of `output`; nothing when no line gives them
/// (a line with a missing or non-numeric count is left out).
std::optional<LearnedCounts> ReadLearnedCounts(const std::string& output);

/// The counts of each language's "db" line, by language ("C", "ja"); the
/// lines ReadLearnedCounts leaves out are not there.
std::map<std::string, LearnedCounts> ReadLearnedCountsByLanguage(const std::string& output);

/// Which class has fewer than `minimum` messages learned.
struct LearningShortfall {
    bool spam = false;
    bool clean = false;

    bool Any() const { return spam || clean; }
};
LearningShortfall FindShortfall(const LearnedCounts& counts, int minimum);

}  // namespace bsfilter
