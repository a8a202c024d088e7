#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// EUC-JP character boundaries, and the code page 932 bytes of a two-byte
// character. bsfilter keeps Japanese tokens in EUC-JP as nkf writes it: the
// rows the Windows code page adds to JIS X 0208 (the NEC special characters
// of row 13, the NEC-selected IBM extensions of rows 89 to 92) at the same
// row and cell, so that they map to code page 932 the way JIS X 0208 does.
namespace eucjp {

inline bool IsEucByte(unsigned char c) { return c >= 0xA1 && c <= 0xFE; }

/// Length in bytes of the character starting at `pos`: 1 for ASCII and for a
/// byte that begins no whole character (cut off at the end, or not followed
/// by the bytes its kind needs); 2 for a two-byte character or a half-width
/// katakana (0x8E and 0xA1-0xDF); 3 for a JIS X 0212 character (0x8F and two
/// bytes 0xA1-0xFE).
inline std::size_t CharLength(std::string_view text, std::size_t pos) {
    const unsigned char lead = static_cast<unsigned char>(text[pos]);
    auto at = [&](std::size_t offset) {
        return pos + offset < text.size() ? static_cast<unsigned char>(text[pos + offset]) : 0;
    };
    if (lead == 0x8E) return at(1) >= 0xA1 && at(1) <= 0xDF ? 2 : 1;
    if (lead == 0x8F) return IsEucByte(at(1)) && IsEucByte(at(2)) ? 3 : 1;
    if (IsEucByte(lead)) return IsEucByte(at(1)) ? 2 : 1;
    return 1;
}

/// The Shift_JIS bytes at the row and cell of a two-byte character, or the
/// single byte of a half-width katakana (as CharLength finds them): where code
/// page 932 keeps that character, if it has one there at all, which the
/// caller checks. Nothing for any other character.
inline std::optional<std::string> ToShiftJisBytes(std::string_view character) {
    if (character.size() != 2) return std::nullopt;
    const unsigned lead = static_cast<unsigned char>(character[0]);
    const unsigned trail = static_cast<unsigned char>(character[1]);
    if (lead == 0x8E) return std::string(1, static_cast<char>(trail));
    const unsigned row = lead - 0xA0;
    const unsigned cell = trail - 0xA0;
    const unsigned first = (row + 1) / 2 + (row <= 62 ? 0x80 : 0xC0);
    const unsigned second = row % 2 == 1 ? cell + 0x3F + (cell >= 64 ? 1 : 0) : cell + 0x9E;
    return std::string{static_cast<char>(first), static_cast<char>(second)};
}

}  // namespace eucjp
