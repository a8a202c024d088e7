#include "text/Cp932Case.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Cp932Case, FoldsLettersAndVendorDuplicates) {
    struct Case {
        std::uint16_t from;
        std::uint16_t to;
    };
    const Case cases[] = {
        {'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'@', '@'}, {0xB1, 0xB1},     // half-width katakana has no case
        {0x8281, 0x8260}, {0x829A, 0x8279}, {0x8260, 0x8260},             // full-width a, z, A
        {0x83BF, 0x839F}, {0x83D6, 0x83B6},                               // Greek alpha, omega
        {0x8470, 0x8440}, {0x8476, 0x8446}, {0x847E, 0x844E}, {0x8480, 0x844F}, {0x8491, 0x8460},  // Cyrillic
        {0xFA40, 0x8754}, {0xEEEF, 0x8754}, {0xFA4A, 0x8754}, {0xFA49, 0x875D},  // Roman numerals
        {0xED40, 0xFA5C}, {0xED7E, 0xFA9B}, {0xED80, 0xFA9C}, {0xEEEC, 0xFC4B},  // NEC-selected kanji
        {0x8790, 0x81E0}, {0xFA54, 0x81CA}, {0xEEF9, 0x81CA}, {0xFA5B, 0x81E6},
        {0x82A0, 0x82A0}, {0x889F, 0x889F}, {0xFA55, 0xFA55},             // kana, kanji, unchanged
        {0x8140 | 0x00, 0x8140}, {0x817F, 0x817F}, {0x8120, 0x8120},      // 0x7F and 0x20 are no trail bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp932::ToUpperChar(c.from), c.to) << std::hex << c.from;
    }
}

TEST(Cp932Case, UpperCasesTextByCharacters) {
    // "a", full-width "b", then the katakana SO (0x83 0x5C), whose trail byte is a backslash,
    // and A (0x83 0x41), whose trail byte is the letter "A": trail bytes are never folded.
    EXPECT_EQ(cp932::ToUpper("a\x82\x82\x83\x5C\x83\x61z"), "A\x82\x61\x83\x5C\x83\x61Z");
    // A lead byte at the end stays as it is.
    EXPECT_EQ(cp932::ToUpper("x\x82"), "X\x82");
    EXPECT_EQ(cp932::ToUpper(""), "");
}

}  // namespace
