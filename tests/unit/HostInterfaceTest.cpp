/*
 * Checks how BindHostInterface fills a HostInterface table by looking up the main program's
 * exports by name. FakeProgram plays that program: Reset sets the absent names and the version,
 * and Lookup records each name it is asked for. This state is static because Lookup is passed as a
 * plain function, so each test calls Reset before it binds.
 */
#include "host/HostInterface.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// A main program whose exports are every name except those in `missing`.
struct FakeProgram {
    static std::set<std::string> missing;
    static std::vector<std::string> asked;
    static const char* version;

    static const char* TOLVANE_HOST_CALL GetVersion() { return version; }

    // Only the version function gets a real address, as binding calls it to decide whether
    // BKA_SetStatus is required. The other names get the address of one static byte, enough for a
    // null check but not to be called.
    static void* Lookup(const char* name) {
        asked.push_back(name);
        if (missing.count(name)) return nullptr;
        if (std::string(name) == "BKA_GetVersion") return reinterpret_cast<void*>(&GetVersion);
        static char any;
        return &any;
    }

    static void Reset(std::set<std::string> absent, const char* hostVersion = "2.75.01") {
        missing = std::move(absent);
        asked.clear();
        version = hostVersion;
    }
};
std::set<std::string> FakeProgram::missing;
std::vector<std::string> FakeProgram::asked;
const char* FakeProgram::version = "2.75.01";

TEST(HostInterface, BindsEveryFunctionInOrder) {
    FakeProgram::Reset({});
    HostInterface host;
    ASSERT_TRUE(BindHostInterface(host, FakeProgram::Lookup));
    ASSERT_EQ(FakeProgram::asked.size(), 59u);
    EXPECT_EQ(FakeProgram::asked.front(), "BKA_GetVersion");
    EXPECT_EQ(FakeProgram::asked[1], "BKA_Command");
    EXPECT_EQ(FakeProgram::asked[53], "BKA_Connect");
    EXPECT_EQ(FakeProgram::asked[54], "BKA_SetStatus");
    EXPECT_EQ(FakeProgram::asked.back(), "BKA_MoveMessages");
    EXPECT_NE(host.MIMEHeader, nullptr);
    EXPECT_NE(host.MoveMessages, nullptr);
}

// The lookup stops at the first missing name, so BKA_Connect is not reached. BKA_GetVersion was
// found before that, yet its entry stays null: a failed binding fills nothing.
TEST(HostInterface, FirstMissingRequiredFunctionFailsAndLeavesTableUnbound) {
    FakeProgram::Reset({"BKA_GetSource", "BKA_Connect"});
    HostInterface host;
    EXPECT_FALSE(BindHostInterface(host, FakeProgram::Lookup));
    EXPECT_EQ(FakeProgram::asked.back(), "BKA_GetSource");
    EXPECT_EQ(host.GetVersion, nullptr);
    EXPECT_EQ(host.GetDataFolder, nullptr);
}

TEST(HostInterface, MissingOptionalFunctionsStayNull) {
    FakeProgram::Reset({"BKA_NextUnread", "BKA_MoveMessages"});
    HostInterface host;
    ASSERT_TRUE(BindHostInterface(host, FakeProgram::Lookup));
    EXPECT_EQ(host.MoveMessages, nullptr);
    EXPECT_EQ(host.NextUnread, nullptr);
}

TEST(HostInterface, SetStatusRequiredFromVersion20006) {
    struct Case {
        const char* version;
        bool binds;
    };
    const Case cases[] = {
        {"2.75.01", false}, {"2.00.06", false}, {"2.00.05", true}, {"1.26.03", true},
        {"2.00.05.1", false},  // longer than 7 characters
        {"10.0", true},        // sorts before "2.00.06" as a plain string
    };
    for (const Case& c : cases) {
        FakeProgram::Reset({"BKA_SetStatus"}, c.version);
        HostInterface host;
        EXPECT_EQ(BindHostInterface(host, FakeProgram::Lookup), c.binds) << c.version;
    }
}

TEST(HostInterface, BindingAgainSucceedsAtOnce) {
    FakeProgram::Reset({});
    HostInterface host;
    ASSERT_TRUE(BindHostInterface(host, FakeProgram::Lookup));
    // A fresh binding would fail without this function. Success with no name asked shows that a
    // bound table is recognised and left alone.
    FakeProgram::Reset({"BKA_GetVersion"});
    EXPECT_TRUE(BindHostInterface(host, FakeProgram::Lookup));
    EXPECT_TRUE(FakeProgram::asked.empty());
}

}  // namespace
