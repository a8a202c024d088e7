/*
 * Checks how a recipient field is cut into single recipients and how these are gathered into a map
 * from address to name. Split drives NextRecipient the way strtok_r is driven: the text goes in on
 * the first call, null afterwards, and a cursor owned by the caller carries the position until
 * null comes back. The last test changes the global g_host, so it puts the saved copy back before
 * comparing.
 */
#include "mail/Recipients.h"

#include "host/HostInterface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Split(const std::string& field) {
    // The text is passed as a mutable char*, so the const field is copied and given its own
    // terminator.
    std::vector<char> buffer(field.begin(), field.end());
    buffer.push_back('\0');
    std::vector<std::string> recipients;
    char* cursor = nullptr;
    for (char* r = NextRecipient(buffer.data(), &cursor); r; r = NextRecipient(nullptr, &cursor)) {
        recipients.push_back(r);
    }
    return recipients;
}

TEST(Recipients, NextRecipientSplitsAField) {
    struct Case {
        const char* field;
        std::vector<std::string> recipients;
    };
    const Case cases[] = {
        {"a@x.test, b@y.test", {"a@x.test", "b@y.test"}},
        {"\"Doe, John\" <john@x.test>, b@y.test", {"\"Doe, John\" <john@x.test>", "b@y.test"}},
        {"john@x.test (Doe, John; Sales), b@y.test", {"john@x.test (Doe, John; Sales)", "b@y.test"}},
        {"a@x.test;b@y.test ; ;, c@z.test  ", {"a@x.test", "b@y.test", "c@z.test"}},
        {"(a comment, first) a@x.test", {"a@x.test"}},
        {"(never closed, a@x.test", {}},
        {"", {}},
        {" ,; \r\n\t", {}},
        {"a@x.test,\r\n\tb@y.test", {"a@x.test", "b@y.test"}},
        // A trail byte 0x2C (",") inside a double-byte character does not split.
        {"\"\x83\x2C\" <k@x.test>, b@y.test", {"\"\x83\x2C\" <k@x.test>", "b@y.test"}},
        {"\"unclosed, quote <q@x.test>, b@y.test", {"\"unclosed, quote <q@x.test>, b@y.test"}},
        // A lead byte that ends the text is one byte.
        {"a@x.test\x83", {"a@x.test\x83"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Split(c.field), c.recipients) << c.field;
}

TEST(Recipients, CursorsAreIndependent) {
    char first[] = "a@x.test, b@x.test";
    char second[] = "c@y.test, d@y.test";
    char* cursorA = nullptr;
    char* cursorB = nullptr;
    EXPECT_STREQ(NextRecipient(first, &cursorA), "a@x.test");
    EXPECT_STREQ(NextRecipient(second, &cursorB), "c@y.test");
    EXPECT_STREQ(NextRecipient(nullptr, &cursorA), "b@x.test");
    EXPECT_STREQ(NextRecipient(nullptr, &cursorB), "d@y.test");
    EXPECT_EQ(NextRecipient(nullptr, &cursorA), nullptr);
    EXPECT_EQ(NextRecipient(nullptr, &cursorA), nullptr);
}

TEST(Recipients, CollectRecipientsKeepsTheLaterNameAndSkipsEmptyAddresses) {
    const HostInterface saved = g_host;
    g_host.MIMEHeader = nullptr;  // names are used as they stand
    std::map<std::string, std::string> recipients;
    CollectRecipients("\"Doe, John\" <john@x.test>, <>, bare@y.test", recipients);
    CollectRecipients("Johnny <john@x.test>", recipients);
    g_host = saved;
    const std::map<std::string, std::string> expected = {{"bare@y.test", ""}, {"john@x.test", "Johnny"}};
    EXPECT_EQ(recipients, expected);
}

}  // namespace
