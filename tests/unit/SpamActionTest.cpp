#include "filter/SpamAction.h"

#include "config/Settings.h"
#include "host/HostInterface.h"
#include "support/GlobalScopes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Uses malloc because Decide releases the parameter with free; the two must stay a pair.
void* TOLVANE_HOST_CALL Allocate(unsigned size) { return std::malloc(size); }

class SpamActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_host.Alloc = &Allocate;
        g_kestroProfile.SetDefaults();
    }

    // DecideSpamAction's result, action code and parameter ("-" when none).
    std::string Decide(const char* mailbox = "Main.mb\\") {
        // A value no case expects, so a call that leaves the action unset shows up as 99 instead
        // of -1.
        int action = 99;
        char* param = nullptr;
        const int result = DecideSpamAction(mailbox, &action, &param);
        std::string text = std::to_string(result) + " " + std::to_string(action) + " " + (param ? param : "-");
        std::free(param);
        return text;
    }

    testing_support::GlobalScope<HostInterface> m_host{g_host};
    testing_support::GlobalScope<KestroProfile> m_kestroProfile{g_kestroProfile};
};

TEST_F(SpamActionTest, EachDisposition) {
    EXPECT_EQ(Decide(), "2 0 \\!Trash\\");
    g_kestroProfile.SetProcessSpamMail(NoMove);
    EXPECT_EQ(Decide(), "0 -1 -");
    // A value that is none of the dispositions acts like NoMove.
    g_kestroProfile.SetProcessSpamMail(7);
    EXPECT_EQ(Decide(), "0 -1 -");

    g_kestroProfile.SetProcessSpamMail(GoFolder);
    EXPECT_EQ(Decide(), "0 -1 -") << "an empty spam folder sets no action";
    g_kestroProfile.SetSpamFolder("Main.mb\\Spam\\Old\\");
    EXPECT_EQ(Decide("Other.mb\\"), "2 0 Main.mb\\Spam\\Old\\");
    g_kestroProfile.SetGoFolderSameRelativeFolderPath(true);
    // Only the mailbox part changes: "Main.mb" gives way to "Other.mb" and "Spam\Old\" stays.
    EXPECT_EQ(Decide("Other.mb\\"), "2 0 Other.mb\\Spam\\Old\\");

    g_kestroProfile.SetProcessSpamMail(AddHeader);
    EXPECT_EQ(Decide(), "1 8 X-Tolvane: spam");
    g_kestroProfile.SetSpamHeaderFieldName(std::string(40, 'N'));
    // The name is cut from 40 to 30 bytes, and the "X-" is not counted in that limit.
    EXPECT_EQ(Decide(), "1 8 X-" + std::string(30, 'N') + ": spam");
    g_kestroProfile.SetSpamHeaderFieldBody("");
    EXPECT_EQ(Decide(), "0 -1 -");
}

// A message that already holds the spam header line, as one a command tagged
// before the host's filtering, is not tagged again; any other is.
TEST_F(SpamActionTest, TheSpamHeaderIsNotAddedTwice) {
    g_kestroProfile.SetProcessSpamMail(AddHeader);
    const struct {
        const char* message;
        const char* expected;
    } cases[] = {
        {"X-Tolvane: spam\r\nSubject: s\r\n\r\nbody\r\n", "0 -1 -"},
        {"Subject: s\r\nx-TOLVANE: spam\r\n\r\nbody\r\n", "0 -1 -"},
        // Another body (a sender's own field), the line in the body, no header block.
        {"X-Tolvane: ham\r\nSubject: s\r\n\r\nbody\r\n", "1 8 X-Tolvane: spam"},
        {"Subject: s\r\n\r\nX-Tolvane: spam\r\n", "1 8 X-Tolvane: spam"},
        {"X-Tolvane: spam\r\n", "1 8 X-Tolvane: spam"},
    };
    for (const auto& c : cases) {
        int action = 99;
        char* param = nullptr;
        const int result = DecideSpamActionFor(c.message, "Main.mb\\", &action, &param);
        EXPECT_EQ(std::to_string(result) + " " + std::to_string(action) + " " + (param ? param : "-"), c.expected)
            << c.message;
        std::free(param);
    }
    g_kestroProfile.SetProcessSpamMail(GoTrash);
    int action = 99;
    char* param = nullptr;
    EXPECT_EQ(DecideSpamActionFor(std::string_view("X-Tolvane: spam\r\n\r\n"), "Main.mb\\", &action, &param), 2)
        << "only the header is not set twice";
    std::free(param);
}

TEST(SpamAction, MakeSameRelativeFolderPath) {
    struct Case {
        const char* spamFolder;
        const char* mailbox;
        const char* result;
    };
    // The part before the first separator is replaced. A folder with no separator, or with one at
    // its very start, has no mailbox part and comes back unchanged.
    const Case cases[] = {
        {"Main.mb\\Spam\\Old", "Other.mb", "Other.mb\\Spam\\Old"},
        {"Main.mb\\Spam\\Old", "Other.mb\\", "Other.mb\\Spam\\Old"},
        {"Spam", "Other.mb\\", "Spam"},
        {"\\Spam\\Old", "Other.mb\\", "\\Spam\\Old"},
        // 0x5C as a trail byte is not a separator: the first real one is after it.
        {"\x95\x5C\\Spam", "Other.mb", "Other.mb\\Spam"},
        // A mailbox ending in a double-byte character whose trail byte is 0x5C still gets a separator.
        {"Main.mb\\Spam", "\x95\x5C", "\x95\x5C\\Spam"},
    };
    for (const Case& c : cases) EXPECT_EQ(MakeSameRelativeFolderPath(c.spamFolder, c.mailbox), c.result) << c.spamFolder;
}

}  // namespace
