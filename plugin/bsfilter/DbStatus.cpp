#include "bsfilter/DbStatus.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace bsfilter {

namespace {

// Far beyond any real database; keeps a sum of outside numbers from overflowing.
constexpr long long kMaxCount = 1000000000000LL;

std::optional<long long> ParseCount(std::string_view field) {
    if (field.empty() || field.size() > 12) return std::nullopt;
    long long value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t' || line[pos] == '\r')) ++pos;
        const std::size_t start = pos;
        while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t' && line[pos] != '\r') ++pos;
        if (pos > start) fields.push_back(line.substr(start, pos - start));
    }
    return fields;
}

}  // namespace

std::optional<LearnedCounts> ReadLearnedCounts(const std::string& output) {
    std::optional<LearnedCounts> counts;
    std::size_t pos = 0;
    while (pos < output.size()) {
        std::size_t end = output.find('\n', pos);
        if (end == std::string::npos) end = output.size();
        const std::vector<std::string_view> fields = Fields(std::string_view(output).substr(pos, end - pos));
        pos = end + 1;
        if (fields.size() < 6 || fields[0] != "db") continue;
        const std::optional<long long> clean = ParseCount(fields[3]);
        const std::optional<long long> spam = ParseCount(fields[5]);
        if (!clean || !spam) continue;
        if (!counts) counts.emplace();
        counts->clean = std::min(kMaxCount, counts->clean + *clean);
        counts->spam = std::min(kMaxCount, counts->spam + *spam);
    }
    return counts;
}

LearningShortfall FindShortfall(const LearnedCounts& counts, int minimum) {
    LearningShortfall shortfall;
    shortfall.spam = counts.spam < minimum;
    shortfall.clean = counts.clean < minimum;
    return shortfall;
}

}  // namespace bsfilter
