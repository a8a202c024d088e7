#include "Cp932Case.h"

#include "Cp932.h"

namespace cp932 {

namespace {

/// Trail bytes run 0x40-0x7E and 0x80-0xFC; 0x7F is never one. The position
/// of a trail byte in that run, so that character ranges crossing 0x7F can be
/// mapped by counting.
int TrailIndex(unsigned trail) { return trail < 0x7F ? static_cast<int>(trail) - 0x40 : static_cast<int>(trail) - 0x41; }

unsigned TrailFromIndex(int index) { return index < 0x3F ? 0x40 + index : 0x41 + index; }

/// Characters in lead-byte order are numbered 188 to a lead byte.
int Ordinal(std::uint16_t code) { return (code >> 8) * 188 + TrailIndex(code & 0xFF); }

std::uint16_t FromOrdinal(int ordinal) {
    return static_cast<std::uint16_t>(((ordinal / 188) << 8) | TrailFromIndex(ordinal % 188));
}

bool IsTrailByte(unsigned c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

/// A run of consecutive characters that maps onto another run in order.
struct RangeFold {
    std::uint16_t first;
    std::uint16_t last;
    std::uint16_t target;
};

// Letters with their capitals, and the NEC-selected IBM extensions (rows 89
// to 92), which the system writes back as the IBM extensions.
constexpr RangeFold kRangeFolds[] = {
    {0x8281, 0x829A, 0x8260},  // full-width a-z
    {0x83BF, 0x83D6, 0x839F},  // Greek alpha-omega
    {0x8470, 0x8491, 0x8440},  // Cyrillic a-ya (the row skips 0x7F)
    {0xED40, 0xEEEC, 0xFA5C},  // NEC-selected IBM extension kanji
    {0xEEEF, 0xEEF8, 0x8754},  // small Roman numerals i-x (NEC-selected)
    {0xFA40, 0xFA49, 0x8754},  // small Roman numerals i-x (IBM)
    {0xFA4A, 0xFA53, 0x8754},  // capital Roman numerals I-X (IBM), the NEC form preferred
};

/// Single duplicates whose preferred form stands elsewhere in the code page.
struct CharFold {
    std::uint16_t from;
    std::uint16_t to;
};

constexpr CharFold kCharFolds[] = {
    {0x8790, 0x81E0}, {0x8791, 0x81DF}, {0x8792, 0x81E7}, {0x8795, 0x81E3}, {0x8796, 0x81DB},
    {0x8797, 0x81DA}, {0x879A, 0x81E6}, {0x879B, 0x81BF}, {0x879C, 0x81BE}, {0xEEF9, 0x81CA},
    {0xEEFA, 0xFA55}, {0xEEFB, 0xFA56}, {0xEEFC, 0xFA57}, {0xFA54, 0x81CA}, {0xFA58, 0x878A},
    {0xFA59, 0x8782}, {0xFA5A, 0x8784}, {0xFA5B, 0x81E6},
};

std::uint16_t ToUpperDoubleByte(std::uint16_t code) {
    if (!IsTrailByte(code & 0xFF)) return code;
    for (const RangeFold& fold : kRangeFolds) {
        if (code >= fold.first && code <= fold.last) return FromOrdinal(Ordinal(fold.target) + Ordinal(code) - Ordinal(fold.first));
    }
    for (const CharFold& fold : kCharFolds) {
        if (code == fold.from) return fold.to;
    }
    return code;
}

}  // namespace

std::uint16_t ToUpperChar(std::uint16_t code) {
    if (code <= 0xFF) return code >= 'a' && code <= 'z' ? static_cast<std::uint16_t>(code - 'a' + 'A') : code;
    if (!IsLeadByte(static_cast<unsigned char>(code >> 8))) return code;
    return ToUpperDoubleByte(code);
}

std::string ToUpper(const std::string& text) {
    std::string upper = text;
    for (std::size_t pos = 0; pos < upper.size();) {
        const std::size_t length = CharLength(upper, pos);
        if (length == 1) {
            if (upper[pos] >= 'a' && upper[pos] <= 'z') upper[pos] = static_cast<char>(upper[pos] - 'a' + 'A');
        } else {
            const std::uint16_t code = static_cast<std::uint16_t>(static_cast<unsigned char>(upper[pos]) << 8 |
                                                                  static_cast<unsigned char>(upper[pos + 1]));
            const std::uint16_t folded = ToUpperDoubleByte(code);
            upper[pos] = static_cast<char>(folded >> 8);
            upper[pos + 1] = static_cast<char>(folded & 0xFF);
        }
        pos += length;
    }
    return upper;
}

}  // namespace cp932
