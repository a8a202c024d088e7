#include "Text.h"

#include "Cp932.h"
#include "LineEdits.h"

namespace Util {

namespace {

using cp932::AsciiLower;
using cp932::CharLength;

// The set is walked by character too, and lengths must agree: a single 0x5C does not match the
// trail byte of 0x83 0x5C.
bool IsInSet(std::string_view text, std::size_t pos, std::size_t length, std::string_view set) {
    for (std::size_t at = 0; at < set.size();) {
        const std::size_t memberLength = CharLength(set, at);
        if (memberLength == length && set.compare(at, length, text.substr(pos, length)) == 0) return true;
        at += memberLength;
    }
    return false;
}

}  // namespace

std::string Trim(std::string_view text, std::string_view set) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t length = CharLength(text, pos);
        if (!IsInSet(text, pos, length, set)) break;
        pos += length;
    }
    if (pos == text.size()) return std::string();
    const std::size_t first = pos;
    std::size_t last = pos;  // end of the last character not in the set
    // Goes forward because a byte seen from the end may be a trail byte. For " a b " `first` is 1
    // and `last` ends at 4, giving "a b".
    while (pos < text.size()) {
        const std::size_t length = CharLength(text, pos);
        if (!IsInSet(text, pos, length, set)) last = pos + length;
        pos += length;
    }
    return std::string(text.substr(first, last - first));
}

std::string Trim(const char* text, const char* set) {
    if (!text) return std::string();
    // A null set is an empty one, so nothing is trimmed.
    return Trim(std::string_view(text), set ? std::string_view(set) : std::string_view());
}

void ReplaceAll(std::string& text, std::string_view oldText, std::string_view newText) {
    detail::ReplaceAllIn(text, oldText, newText);
}

std::string FlattenToLine(std::string_view text) { return detail::FlattenToLineOf<std::string>(text); }

void NormalizeLineEnds(std::string& text) { detail::NormalizeLineEndsIn(text); }

std::size_t FindTextNoCase(std::string_view text, std::string_view pattern, std::size_t start) {
    // Testing `start` first keeps the subtraction from wrapping. An empty pattern matches at
    // `start`.
    if (start > text.size() || pattern.size() > text.size() - start) return std::string_view::npos;
    for (std::size_t pos = start; pos + pattern.size() <= text.size(); ++pos) {
        std::size_t i = 0;
        while (i < pattern.size() && AsciiLower(text[pos + i]) == AsciiLower(pattern[i])) ++i;
        if (i == pattern.size()) return pos;
    }
    return std::string_view::npos;
}

std::string CutToBytes(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t length = CharLength(text, end);
        // With two double-byte characters and a limit of 3, the walk stops at 2.
        if (end + length > maxBytes) break;
        end += length;
    }
    return std::string(text.substr(0, end));
}

const char* BoolToText(bool value) { return value ? "True" : "False"; }

}  // namespace Util
