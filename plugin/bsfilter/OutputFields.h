#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading bsfilter's printed output, which is outside input: lines, fields
// and plain decimal counts, refusing rather than guessing.
namespace bsfilter {

/// Calls `visit(line, whole)` for each line of `text`: `line` without its
/// line end (LF or CR LF), `whole` with it.
template <typename Visit>
void ForEachOutputLine(const std::string& text, Visit visit) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        visit(line, std::string_view(text.data() + pos, next - pos));
        pos = next;
    }
}

/// The words that begin the line bsfilter prints once it has judged a file
/// it was given by name, "combined probability PATH COUNT P" (for standard
/// input it prints none).
constexpr std::string_view kCombinedProbability = "combined probability ";

/// Whether `line` is that line for the file bsfilter was given as `path`
/// (as it prints the path back, which may hold spaces).
bool IsCombinedProbabilityOf(std::string_view line, std::string_view path);

/// Whether `line` is a "--show-process" line "file LANGUAGE ... PATH" whose
/// last field is exactly `path`: the Message-ID before it is the sender's
/// text and may hold anything but a line feed.
bool IsTakenFileLine(std::string_view line, std::string_view path);

/// The fields of `line`, separated by spaces and tabs.
std::vector<std::string_view> SplitFields(std::string_view line);

/// A count of at most `maxDigits` decimal digits and nothing else.
std::optional<long long> ParseCount(std::string_view field, std::size_t maxDigits);

/// A probability written as a plain decimal number in [0, 1]; "nan", "inf",
/// hexadecimal and out-of-range values are refused.
std::optional<double> ParseProbability(std::string_view field);

}  // namespace bsfilter
