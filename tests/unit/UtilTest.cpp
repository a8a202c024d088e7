#include "Util.h"

#include "text/Cp932.h"
#include "text/LineEdits.h"

#include "host/HostInterface.h"
#include "log/Logger.h"
#include "support/GlobalScopes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using testing_support::TempFolder;

// Code page 932 pieces: a full-width space, the two bytes of "太郎", and "ソ",
// whose trail byte is "\".
const std::string kWideSpace = "\x81\x40";
const std::string kTaro = "\x91\xBE\x98\x59";
const std::string kSo = "\x83\x5C";

TEST(Util, Trim) {
    struct Case {
        std::string text;
        std::string set;
        std::string expected;
    };
    const Case cases[] = {
        {" \t\r\n \r\n", Util::kBlanks, ""},
        {"", Util::kBlanks, ""},
        {"  a b \t", Util::kBlanks, "a b"},
        // A full-width space is not a blank of the usual set, but is trimmed
        // when the set holds it.
        {kWideSpace + "x" + kWideSpace, Util::kBlanks, kWideSpace + "x" + kWideSpace},
        {kWideSpace + " x " + kWideSpace, " " + kWideSpace, "x"},
        // "@" is the trail byte of the full-width space and "\" that of "ソ":
        // a single-byte member never matches a trail byte.
        {"@" + kWideSpace, "@", kWideSpace},
        {kSo + "\\", "\\", kSo},
        // A single byte never matches a double-byte member.
        {"\x81x", kWideSpace, "\x81x"},
        // A lead byte that ends the text is a character of its own.
        {" ab \x82", Util::kBlanks, "ab \x82"},
        {"\x82", Util::kBlanks, "\x82"},
        {"\x82", "\x82", ""},
        // A lead byte takes the blank after it as its trail byte.
        {" x \x82 ", Util::kBlanks, "x \x82 "},
    };
    for (const Case& c : cases) EXPECT_EQ(Util::Trim(c.text, c.set), c.expected) << "[" << c.text << "]";
    EXPECT_EQ(Util::Trim(static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(Util::Trim("  x  "), "x");
}

TEST(Util, ReplaceAllAndLineEnds) {
    struct Case {
        std::string text;
        std::string oldText;
        std::string newText;
        std::string expected;
    };
    const Case cases[] = {
        // Unfolding a header value keeps the blanks that start continuation lines.
        {"first\r\n\tsecond\r\n  third", "\r\n", "", "first\tsecond  third"},
        // The inserted text is not searched again.
        {"aaa", "a", "aa", "aaaaaa"},
        {"abcabc", "bc", "", "aa"},
        {"abc", "", "x", "abc"},
        {"", "a", "x", ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        Util::ReplaceAll(text, c.oldText, c.newText);
        EXPECT_EQ(text, c.expected) << c.text;
    }

    std::string text = "a\rb\nc\r\nd\n\re\r\r\n";
    Util::NormalizeLineEnds(text);
    EXPECT_EQ(text, "a\r\nb\r\nc\r\nd\r\n\r\ne\r\n\r\n");
}

TEST(Util, FlattenToLine) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        // A fold is joined as incoming filtering joins it, its blank kept.
        {"Weekly report\r\n team meeting", "Weekly report team meeting"},
        {"Weekly report\r\n\tteam", "Weekly report team"},
        {"a\rb\nc\td", "a b c d"},
        {"\r\r\n\n", "  "},
        // Double-byte characters whose trail bytes are near the control bytes stay whole.
        {"\x81\x40\t\x82\xA0", "\x81\x40 \x82\xA0"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Util::FlattenToLine(c.text), c.expected) << c.text;
}

/// Counts the bytes a string copies, moves and fills: the work of an edit,
/// whatever the machine's speed.
struct CountingTraits : std::char_traits<char> {
    static inline std::size_t work = 0;
    using std::char_traits<char>::assign;
    static char* assign(char* to, std::size_t n, char c) {
        work += n;
        return std::char_traits<char>::assign(to, n, c);
    }
    static char* copy(char* to, const char* from, std::size_t n) {
        work += n;
        return std::char_traits<char>::copy(to, from, n);
    }
    static char* move(char* to, const char* from, std::size_t n) {
        work += n;
        return std::char_traits<char>::move(to, from, n);
    }
};
using CountingString = std::basic_string<char, CountingTraits>;

// A Subject folded into 400,000 lines, as a message may come: unfolding it,
// flattening it and making its line ends CR LF each touch every byte a few
// times, not the rest of the text at every fold.
TEST(Util, LineEditsOnAHugeFoldedHeaderAreLinear) {
    CountingString folded;
    for (int i = 0; i < 400000; ++i) folded.append("cheap\r\n ");
    const std::size_t size = folded.size();
    const CountingString expectedJoined = [&] {
        CountingString joined;
        for (int i = 0; i < 400000; ++i) joined.append(i == 0 ? "cheap" : " cheap");
        return joined + " ";
    }();

    CountingString text = folded;
    CountingTraits::work = 0;
    Util::detail::ReplaceAllIn(text, "\r\n", "");
    EXPECT_LE(CountingTraits::work, 3 * size);
    EXPECT_EQ(text, expectedJoined);

    CountingTraits::work = 0;
    EXPECT_EQ(Util::detail::FlattenToLineOf<CountingString>(folded), expectedJoined);
    EXPECT_LE(CountingTraits::work, 3 * size);

    // Lone LFs made CR LF: every line end grows the text.
    CountingString bare;
    for (int i = 0; i < 400000; ++i) bare.append("cheap\n ");
    CountingTraits::work = 0;
    Util::detail::NormalizeLineEndsIn(bare);
    EXPECT_LE(CountingTraits::work, 4 * size);
    EXPECT_EQ(bare.size(), size);
    EXPECT_EQ(bare.substr(0, 16), CountingString("cheap\r\n cheap\r\n "));
}

TEST(Util, FindTextNoCase) {
    EXPECT_EQ(Util::FindTextNoCase("Hello World", "wORLD"), 6u);
    EXPECT_EQ(Util::FindTextNoCase("abcABC", "abc", 1), 3u);
    EXPECT_EQ(Util::FindTextNoCase("abc", "abcd"), std::string::npos);
    EXPECT_EQ(Util::FindTextNoCase("abc", "c", 4), std::string::npos);
    EXPECT_EQ(Util::FindTextNoCase("ab\x82", "\x82"), 2u);
}

const char kMessage[] =
    "Return-Path: <sender@example.jp>\r\n"
    "X-From: prefixed\r\n"
    "from: \"Taro\" <taro@example.jp>\r\n"
    "Subjects: not this\r\n"
    "Subject: first line\r\n"
    "\tsecond line\r\n"
    "  third line\r\n"
    "To:\t bob@example.jp\r\n"
    "Empty:\r\n"
    "Folded:\r\n"
    " only continuation\r\n"
    "\r\n"
    "Subject: in the body\r\n"
    "BodyOnly: x\r\n";

TEST(Util, GetHeaderField) {
    struct Case {
        const char* name;
        bool found;
        std::string value;
    };
    const Case cases[] = {
        {"Return-Path", true, "<sender@example.jp>"},
        // The match must start a line: "X-From" does not count for "From", and
        // letter case does not matter.
        {"From", true, "\"Taro\" <taro@example.jp>"},
        {"FROM", true, "\"Taro\" <taro@example.jp>"},
        {"X-From", true, "prefixed"},
        // "Subjects" is skipped; the continuation lines belong to the value.
        {"Subject", true, "first line\r\n\tsecond line\r\n  third line"},
        {"To", true, "bob@example.jp"},
        {"Empty", true, ""},
        {"Folded", true, "\r\n only continuation"},
        {"BodyOnly", false, ""},
        {"Missing", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        bool found = !c.found;
        EXPECT_EQ(Util::GetHeaderField(kMessage, c.name, &found), c.value) << c.name;
        EXPECT_EQ(found, c.found) << c.name;
    }
}

TEST(Util, FindHeaderFieldOffsets) {
    const std::string message = "A: 1\r\nSubject:  two\r\n three\r\n\r\nbody";
    Util::HeaderFieldPos pos;
    ASSERT_TRUE(Util::FindHeaderField(message, "subject", pos));
    EXPECT_EQ(pos.name, 6u);
    EXPECT_EQ(pos.colon, 13u);
    EXPECT_EQ(pos.value, 16u);
    EXPECT_EQ(pos.end, 29u);
    EXPECT_EQ(message.substr(pos.end), "\r\nbody");
}

TEST(Util, HeaderFieldFailures) {
    struct Case {
        std::string message;
        const char* name;
    };
    const Case cases[] = {
        {"Subject: no empty line\r\n", "Subject"},
        {"Subject: x", "Subject"},
        {"", "Subject"},
        // The first field of the name is in the body: the search stops there.
        {"A: 1\r\n\r\nSubject: x\r\n", "Subject"},
        // A lead byte at the very end of the text.
        {"A: 1\r\n\r\nSubject\x82", "Subject"},
        {"Subject\x82", "Subject"},
    };
    for (const Case& c : cases) {
        bool found = true;
        EXPECT_EQ(Util::GetHeaderField(c.message, c.name, &found), "");
        EXPECT_FALSE(found) << c.message;
    }
    Util::HeaderFieldPos pos;
    EXPECT_FALSE(Util::FindHeaderField(static_cast<const char*>(nullptr), "Subject", &pos));
    EXPECT_FALSE(Util::FindHeaderField(kMessage, nullptr, &pos));
    EXPECT_FALSE(Util::FindHeaderField(kMessage, "Subject", nullptr));
    EXPECT_EQ(Util::GetHeaderField(static_cast<const char*>(nullptr), "Subject"), "");
}

// A stand-in for the host's MIME decoding: "=?x?=" decodes to "decoded-x",
// "=?empty?=" to an empty text, and anything else to nothing.
struct FakeHost {
    static std::vector<std::string> calls;
    static int allocated;

    static char* TOLVANE_HOST_CALL MIMEHeader(const char* in, char* charset, int size, int encode) {
        calls.push_back(std::string(in) + "|" + std::to_string(size) + "|" + std::to_string(encode));
        if (size > 0) charset[0] = '\0';
        std::string text(in);
        if (text.size() < 4 || text.compare(0, 2, "=?") != 0) return nullptr;
        std::string inner = text.substr(2, text.size() - 4);
        std::string result = inner == "empty" ? "" : "decoded-" + inner;
        char* out = static_cast<char*>(std::malloc(result.size() + 1));
        std::memcpy(out, result.c_str(), result.size() + 1);
        ++allocated;
        return out;
    }
    static void TOLVANE_HOST_CALL Free(void* memory) {
        std::free(memory);
        --allocated;
    }
};
std::vector<std::string> FakeHost::calls;
int FakeHost::allocated = 0;

class UtilHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_host.MIMEHeader = &FakeHost::MIMEHeader;
        g_host.Free = &FakeHost::Free;
        FakeHost::calls.clear();
        FakeHost::allocated = 0;
    }
    void TearDown() override {
        EXPECT_EQ(FakeHost::allocated, 0) << "every text of the host is released";
    }
    testing_support::GlobalScope<HostInterface> m_host{g_host};
};

TEST_F(UtilHostTest, DecodeMimeText) {
    EXPECT_EQ(Util::DecodeMimeText("=?abc?="), "decoded-abc");
    ASSERT_EQ(FakeHost::calls.size(), 1u);
    EXPECT_EQ(FakeHost::calls[0], "=?abc?=|128|0");
    // Nothing or an empty text from the host keeps the input.
    EXPECT_EQ(Util::DecodeMimeText("plain"), "plain");
    EXPECT_EQ(Util::DecodeMimeText("=?empty?="), "=?empty?=");
    // An empty text is not sent to the host.
    FakeHost::calls.clear();
    EXPECT_EQ(Util::DecodeMimeText(""), "");
    EXPECT_TRUE(FakeHost::calls.empty());

    EXPECT_EQ(Util::GetDecodedHeaderField("Subject: =?s?=\r\n\r\n", "Subject"), "decoded-s");
}

TEST_F(UtilHostTest, ParseFromAddressDecodesTheDisplayName) {
    std::string name;
    std::string address;
    Util::ParseFromAddress("=?taro?= <taro@example.jp>", 64, name, address);
    EXPECT_EQ(name, "decoded-taro");
    EXPECT_EQ(address, "taro@example.jp");
    // A decoded text that does not fit the buffer leaves the name as parsed.
    Util::ParseFromAddress("=?taro?= <taro@example.jp>", 12, name, address);
    EXPECT_EQ(name, "=?taro?=");
    // An empty decoded text replaces the name.
    Util::ParseFromAddress("=?empty?= <e@example.jp>", 64, name, address);
    EXPECT_EQ(name, "");
    // Without a display name the host is not asked.
    FakeHost::calls.clear();
    Util::ParseFromAddress("bare@example.jp", 64, name, address);
    EXPECT_TRUE(FakeHost::calls.empty());
}

TEST(Util, ParseMailAddress) {
    struct Case {
        std::string text;
        std::size_t nameSize;
        std::string name;
        std::string address;
    };
    const std::string longAddress(600, 'a');
    const Case cases[] = {
        {"\"Yamada, Taro\" <taro@example.jp>", 256, "Yamada, Taro", "taro@example.jp"},
        {"taro@example.jp (Taro Yamada)", 256, "Taro Yamada", "taro@example.jp"},
        {"taro@example.jp", 256, "", "taro@example.jp"},
        {"", 256, "", ""},
        {" \t", 256, "", ""},
        {"  Taro \t<  taro@example.jp \t>", 256, "Taro", "taro@example.jp"},
        {"<taro@example.jp>", 256, "", "taro@example.jp"},
        // A "<" inside quotes is part of the name.
        {"\"a <b>\" <c@example.jp>", 256, "a <b>", "c@example.jp"},
        {"Taro <taro@example.jp", 256, "Taro", "taro@example.jp"},
        {"taro@example.jp (Taro", 256, "Taro", "taro@example.jp"},
        // Quotes that never close hide the "<".
        {"\"open <x@example.jp>", 256, "", "\"open <x@example.jp>"},
        {kTaro + " <taro@example.jp>", 256, kTaro, "taro@example.jp"},
        // Cuts: the name to the buffer less one, never half a character; the
        // address to 511 bytes.
        {"abcdefgh <x@example.jp>", 5, "abcd", "x@example.jp"},
        {kTaro + " <x@example.jp>", 4, "\x91\xBE", "x@example.jp"},
        {longAddress, 256, "", longAddress.substr(0, 511)},
        // A lead byte at the end of the text stays, and nothing is read past it.
        {"Taro <t@example.jp\x82", 256, "Taro", "t@example.jp\x82"},
        {"\x82", 256, "", "\x82"},
    };
    for (const Case& c : cases) {
        std::string name = "old";
        std::string address = "old";
        Util::ParseMailAddress(c.text, c.nameSize, name, address);
        EXPECT_EQ(name, c.name) << c.text;
        EXPECT_EQ(address, c.address) << c.text;
    }
}

TEST(Util, CutToBytes) {
    EXPECT_EQ(Util::CutToBytes("abc", 30), "abc");
    EXPECT_EQ(Util::CutToBytes(std::string(40, 'x'), 30), std::string(30, 'x'));
    EXPECT_EQ(Util::CutToBytes("a" + kTaro, 2), "a");
    EXPECT_EQ(Util::CutToBytes("a" + kTaro, 3), "a\x91\xBE");
    EXPECT_EQ(Util::CutToBytes("ab\x82", 3), "ab\x82");
}

TEST(Cp932, EqualsNoCase) {
    EXPECT_TRUE(cp932::EqualsNoCase("GoFolder", "gofolder"));
    EXPECT_FALSE(cp932::EqualsNoCase("GoFolder", "GoFolders"));
    // The trail bytes "A" and "a" belong to different characters.
    EXPECT_FALSE(cp932::EqualsNoCase("\x83\x41", "\x83\x61"));
    EXPECT_STREQ(Util::BoolToText(true), "True");
    EXPECT_STREQ(Util::BoolToText(false), "False");
}

class WriteToFileTest : public ::testing::Test {
protected:
    void SetUp() override { Logger::Instance().Configure("DEBUG", folder.Core(), folder.Core("Tolvane.log")); }
    void TearDown() override { Logger::Instance().Configure("ERROR", "", ""); }

    // The log's messages: each line without its time stamp, file and line number.
    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        const std::string text = folder.Read("Tolvane.log");
        for (std::size_t start = 0; start < text.size();) {
            std::size_t end = text.find("\r\n", start);
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(start, end - start);
            const std::size_t function = line.find("WriteToFile()");
            const std::size_t severity = line.find(' ');
            messages.push_back(line.substr(severity + 1, line.find(':', severity) - severity - 1) + " " +
                               line.substr(function));
            start = end + 2;
        }
        return messages;
    }

    TempFolder folder;
};

TEST_F(WriteToFileTest, WritesEveryByteAndLogs) {
    const std::string data = "line 1\r\n" + std::string(100000, 'x') + kTaro;
    platform::FileHandle file = platform::CreateFileForWrite(folder.Core("out.bin"));
    ASSERT_NE(file, platform::kInvalidFile);
    EXPECT_TRUE(Util::WriteToFile(file, data.data(), static_cast<std::uint32_t>(data.size())));
    EXPECT_TRUE(Util::WriteToFile(file, data.data(), 0));
    platform::CloseFile(file);
    EXPECT_EQ(folder.Read("out.bin"), data);
    const std::vector<std::string> expected = {
        "DEBUG WriteToFile(): begin.",
        "DEBUG WriteToFile(): [100012]/[100012] byte(s) written.",
        "DEBUG WriteToFile(): end.",
        "DEBUG WriteToFile(): begin.",
        "DEBUG WriteToFile(): [0]/[0] byte(s) written.",
        "DEBUG WriteToFile(): end.",
    };
    EXPECT_EQ(Messages(), expected);
}

TEST_F(WriteToFileTest, FailedWriteIsLoggedAndFalse) {
    EXPECT_FALSE(Util::WriteToFile(platform::kInvalidFile, "abc", 3));
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "DEBUG WriteToFile(): begin.");
    EXPECT_EQ(messages[1].rfind("ERROR WriteToFile(): WriteFile(): LastError: [", 0), 0u) << messages[1];
    EXPECT_EQ(messages[1].find("LastError: [0]."), std::string::npos) << "the system's error code is logged";
}

}  // namespace
