// The core's upper-casing against the system's own, for every code page 932
// character. Runs in the Windows build, under Wine with the Japanese locale.
#include "text/Cp932.h"
#include "text/Cp932Case.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

constexpr LCID kJapanese = 0x0411;

bool IsCharacter(const char* bytes, int length) {
    wchar_t wide[2];
    return MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes, length, wide, 2) == 1;
}

/// The system's upper-casing of one character: LCMapStringA with the
/// Japanese locale and CharUpperBuffA in the process code page must agree.
std::uint16_t SystemUpper(const char* bytes, int length) {
    char mapped[4] = {};
    EXPECT_EQ(LCMapStringA(kJapanese, LCMAP_UPPERCASE, bytes, length, mapped, sizeof mapped), length);
    char upper[2] = {bytes[0], length == 2 ? bytes[1] : '\0'};
    CharUpperBuffA(upper, static_cast<DWORD>(length));
    EXPECT_EQ(std::string(mapped, length), std::string(upper, length));
    if (length == 1) return static_cast<unsigned char>(mapped[0]);
    return static_cast<std::uint16_t>(static_cast<unsigned char>(mapped[0]) << 8 | static_cast<unsigned char>(mapped[1]));
}

TEST(Cp932CaseSystem, EveryCharacterFoldsAsTheSystemFoldsIt) {
    ASSERT_EQ(GetACP(), 932u) << "needs the Japanese locale";
    int characters = 0;
    int folded = 0;
    for (int code = 1; code <= 0xFCFC; ++code) {
        const bool doubleByte = code > 0xFF;
        if (!doubleByte && cp932::IsLeadByte(static_cast<unsigned char>(code))) continue;
        if (doubleByte && !cp932::IsLeadByte(static_cast<unsigned char>(code >> 8))) continue;
        const std::string bytes = doubleByte ? std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)}
                                             : std::string(1, static_cast<char>(code));
        const int length = static_cast<int>(bytes.size());
        if (!IsCharacter(bytes.data(), length)) continue;
        ++characters;
        const std::uint16_t system = SystemUpper(bytes.data(), length);
        if (system != code) ++folded;
        ASSERT_EQ(cp932::ToUpperChar(static_cast<std::uint16_t>(code)), system) << std::hex << code;
        const std::string expected = doubleByte ? std::string{static_cast<char>(system >> 8), static_cast<char>(system & 0xFF)}
                                                : std::string(1, static_cast<char>(system));
        ASSERT_EQ(cp932::ToUpper(bytes), expected) << std::hex << code;
    }
    // Every character of the code page was seen, and the folding ones among them.
    EXPECT_GT(characters, 9000);
    EXPECT_GT(folded, 400);
}

}  // namespace
