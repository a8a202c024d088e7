// The whole string table, on both builds: every id of plugin/resources/Strings.rc
// loads from the program's own module as the bytes that iconv gives for the
// script's text (ExpectedStrings.inc, made at build time by
// expected-strings.sh). Natively that checks rcgen's table; under Wine it checks
// what windres compiled and LoadStringA returns, so a character that glibc's
// CP932 and Windows map differently fails here.

#include "StringsTestSupport.h"

#include "platform/Module.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>

namespace {

struct ExpectedString {
    unsigned id;
    const char* bytes;
    std::size_t length;
};

const ExpectedString kExpected[] = {
#include "ExpectedStrings.inc"
};

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
        out += ' ';
    }
    return out;
}

TEST(StringTable, EveryTextLoadsAsItsCodePage932Bytes) {
    const platform::ModuleHandle own = testing_support::OwnTable();
    ASSERT_NE(own, nullptr);
    for (const ExpectedString& e : kExpected) {
        const std::string expected(e.bytes, e.length);
        std::string text;
        ASSERT_TRUE(platform::LoadResourceString(own, e.id, text)) << e.id;
        EXPECT_EQ(Hex(text), Hex(expected)) << e.id;
    }
}

TEST(StringTable, HoldsTheKnownIdsAndNoOthers) {
    // 2001 to 2288, less the unused ids, and the import failures of the list pages.
    std::set<unsigned> specified;
    for (unsigned id = 2001; id <= 2019; ++id) specified.insert(id);
    for (unsigned id = 2101; id <= 2165; ++id) {
        if (id != 2115 && id != 2116 && id != 2124 && id != 2125) specified.insert(id);
    }
    for (unsigned id = 2201; id <= 2294; ++id) specified.insert(id);
    // A list file that could not be saved.
    for (unsigned id = 2300; id <= 2301; ++id) specified.insert(id);
    // A list file that could not be read, so was not saved over.
    specified.insert(2550);
    // A list or the record whose file could not be read: what was done without it.
    for (unsigned id = 3020; id <= 3022; ++id) specified.insert(id);
    // What a restore skipped, and why it wrote nothing.
    for (unsigned id = 2320; id <= 2327; ++id) specified.insert(id);
    // The one-message test's explanation, and the line on too little learned.
    for (unsigned id = 2400; id <= 2426; ++id) specified.insert(id);
    for (unsigned id = 2430; id <= 2436; ++id) specified.insert(id);
    for (unsigned id = 2440; id <= 2442; ++id) specified.insert(id);
    // What each language has learned, and the files looked for when bsfilter cannot be run.
    for (unsigned id = 2600; id <= 2602; ++id) specified.insert(id);
    for (unsigned id = 2610; id <= 2613; ++id) specified.insert(id);
    // The filter's record: the status command's summary and the arrival line.
    for (unsigned id = 2700; id <= 2716; ++id) specified.insert(id);
    // How many messages judge and process could not have judged.
    specified.insert(2500);
    // The white-list entries a command took off; what judge and process would
    // do, in the one-message test.
    for (unsigned id = 2800; id <= 2801; ++id) specified.insert(id);
    for (unsigned id = 2820; id <= 2825; ++id) specified.insert(id);
    // Incoming filtering that has stopped: the notice and the status box's lines.
    for (unsigned id = 3000; id <= 3004; ++id) specified.insert(id);
    // That only corrected mistakes are counted; the not-spam command and what
    // the one-message report's buttons say when the message is not found.
    specified.insert(3100);
    for (unsigned id = 3110; id <= 3118; ++id) specified.insert(id);
    specified.insert(3301);
    // How many messages a learning command could not have learned.
    specified.insert(3040);
    // A restore cut off part-way, found at start-up.
    for (unsigned id = 3060; id <= 3063; ++id) specified.insert(id);
    // A staging folder holding files moved aside and no mark of a commit.
    specified.insert(3300);
    // The unsure band: the record, its settings, the one-message test's first
    // lines, judge and process's overridden lists.
    for (unsigned id = 3140; id <= 3147; ++id) specified.insert(id);
    for (unsigned id = 3150; id <= 3155; ++id) specified.insert(id);
    for (unsigned id = 3160; id <= 3169; ++id) specified.insert(id);
    for (unsigned id = 3171; id <= 3176; ++id) specified.insert(id);
    for (unsigned id = 3180; id <= 3181; ++id) specified.insert(id);

    std::set<unsigned> listed;
    for (const ExpectedString& e : kExpected) listed.insert(e.id);
    EXPECT_EQ(listed, specified);

    const platform::ModuleHandle own = testing_support::OwnTable();
    for (unsigned id = 1; id <= 4000; ++id) {
        std::string text;
        EXPECT_EQ(platform::LoadResourceString(own, id, text), specified.count(id) == 1) << id;
    }
}

TEST(StringTable, TextsAskOnlyForStringsAndNumbers) {
    // A text is a printf format for LoadMessage: a stray "%" would read an
    // argument that no caller passes.
    for (const ExpectedString& e : kExpected) {
        const std::string text(e.bytes, e.length);
        for (std::size_t pos = text.find('%'); pos != std::string::npos; pos = text.find('%', pos + 2)) {
            ASSERT_LT(pos + 1, text.size()) << e.id;
            EXPECT_TRUE(text[pos + 1] == 's' || text[pos + 1] == 'd') << e.id << " at " << pos;
        }
    }
}

}  // namespace
