/*
 * Recognises lines of printed output and turns their fields into numbers, giving false or nothing
 * for whatever does not fit exactly. The functions share no state, and the fields SplitFields
 * returns are views into the caller's text, which must outlive them.
 */
#include "bsfilter/OutputFields.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace bsfilter {

bool IsCombinedProbabilityOf(std::string_view line, std::string_view path) {
    if (line.substr(0, kCombinedProbability.size()) != kCombinedProbability) return false;
    const std::string_view rest = line.substr(kCombinedProbability.size());
    // The space after the path stops "j1" from matching a line about "j10"; the size test comes
    // first so that there is a character to look at.
    return !path.empty() && rest.size() > path.size() && rest.substr(0, path.size()) == path &&
           rest[path.size()] == ' ';
}

bool IsTakenFileLine(std::string_view line, std::string_view path) {
    constexpr std::string_view kFile = "file ";
    // Requires room for "file ", one separator and the path, so start - 1 below stays inside the
    // line.
    if (path.empty() || line.substr(0, kFile.size()) != kFile || line.size() < kFile.size() + path.size() + 1) {
        return false;
    }
    const std::size_t start = line.size() - path.size();
    return line.substr(start) == path && (line[start - 1] == ' ' || line[start - 1] == '\t');
}

std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
        const std::size_t start = pos;
        while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') ++pos;
        if (pos > start) fields.push_back(line.substr(start, pos - start));
    }
    return fields;
}

std::optional<long long> ParseCount(std::string_view field, std::size_t maxDigits) {
    // The digit limit is what guards the multiplication below from overflow; up to 18 digits fit a
    // long long.
    if (field.empty() || field.size() > maxDigits) return std::nullopt;
    long long value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<double> ParseProbability(std::string_view field) {
    if (field.empty() || field.size() > 32) return std::nullopt;
    for (char c : field) {
        // Also keeps out leading blanks, which strtod would skip, and the letters of "nan", "inf"
        // and "0x".
        if (!(c >= '0' && c <= '9') && c != '.' && c != 'e' && c != 'E' && c != '-' && c != '+') return std::nullopt;
    }
    const std::string text(field);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // The end must be reached: for "0.9.1" strtod stops after "0.9", and for "." it converts
    // nothing.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    if (value < 0.0 || value > 1.0) return std::nullopt;
    return value;
}

}  // namespace bsfilter
