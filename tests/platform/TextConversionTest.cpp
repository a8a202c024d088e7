/*
 * Checks the conversion from code page 932 to wide text, both for bytes that map to characters and
 * for bytes that do not.
 */
#include "platform/TextConversion.h"

#include <gtest/gtest.h>

namespace {

TEST(PlatformTextConversion, CodePage932ToWide) {
    struct Case {
        const char* text;
        std::wstring wide;
    };
    const Case cases[] = {
        {"", L""},
        {"abc\\~", L"abc\\~"},
        {"\x82\xA0\x88\x9F", {0x3042, 0x4E9C}},
        {"\x81\x5F\x81\x60\x81\x7C", {0xFF3C, 0xFF5E, 0xFF0D}},  // the Windows table's choices
        {"\xB1\x80", {0xFF71, 0x0080}},
        {"\x87\x54\xFA\x40\xED\x40", {0x2160, 0x2170, 0x7E8A}},
    };
    for (const Case& c : cases) {
        std::wstring wide;
        EXPECT_TRUE(platform::Cp932ToWide(c.text, wide)) << c.text;
        EXPECT_EQ(wide, c.wide) << c.text;
    }
}

TEST(PlatformTextConversion, BytesThatAreNoCharacterFail) {
    for (const char* text : {"ab\x81", "\x85\x40", "\x81\x20", "a\xA0", "\xFD", "\xFF"}) {
        // Starts with old contents so that the check below proves that a failed conversion clears
        // the result and leaves no earlier or partial text.
        std::wstring wide = L"old";
        EXPECT_FALSE(platform::Cp932ToWide(text, wide)) << text;
        EXPECT_TRUE(wide.empty());
    }
}

}  // namespace
