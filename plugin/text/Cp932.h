#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Code page 932 character boundaries. A character is one single byte or a lead
// byte (0x81-0x9F, 0xE0-0xFC) followed by its trail byte.
namespace cp932 {

inline bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

/// Length in bytes of the character starting at `pos`: 2 for a lead byte with
/// a trail byte after it, else 1. A lead byte that ends the text counts alone,
/// so no walk ever steps past the end.
inline std::size_t CharLength(std::string_view text, std::size_t pos) {
    return IsLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() ? 2 : 1;
}

/// Position of the last `ch` (a single-byte character) that is a whole
/// character, not a trail byte; npos when there is none.
inline std::size_t FindLastChar(std::string_view text, char ch) {
    std::size_t found = std::string::npos;
    for (std::size_t pos = 0; pos < text.size(); pos += CharLength(text, pos)) {
        if (text[pos] == ch) found = pos;
    }
    return found;
}

/// The text's last character is `ch` (a whole character, not a trail byte).
inline bool EndsWithChar(std::string_view text, char ch) {
    return !text.empty() && FindLastChar(text, ch) == text.size() - 1;
}

inline char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

/// Whether two texts are equal with ASCII letters compared without regard to
/// case; the bytes of a double-byte character are never folded.
inline bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t pos = 0; pos < a.size();) {
        const std::size_t length = CharLength(a, pos);
        if (length == 2) {
            if (a[pos] != b[pos] || a[pos + 1] != b[pos + 1]) return false;
        } else if (AsciiLower(a[pos]) != AsciiLower(b[pos])) {
            return false;
        }
        pos += length;
    }
    return true;
}

}  // namespace cp932
