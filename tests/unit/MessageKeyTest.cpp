// What a message is known by in the record: its Message-ID, or its header
// without the spam header, whatever the line ends.
#include "RecordFixtures.h"

#include "record/MessageKey.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::Key;

TEST(MessageKey, SameMessageSameKeyWhateverTheFilterAddedOrTheLineEnds) {
    struct Case {
        const char* name;
        std::string a, b;
        bool same;
    };
    // With no Message-Id, this text's key has to come from its header, so the rows that reuse it
    // vary one thing at a time.
    const std::string plain = "From: a@x.test\r\nSubject: hi\r\n\r\nbody\r\n";
    const Case cases[] = {
        {"Message-Id decides, not the rest", "Message-Id: <1@x>\r\nSubject: a\r\n\r\none\r\n",
         "Subject: b\r\nMessage-ID: <1@x>\r\n\r\ntwo\r\n", true},
        {"a folded Message-Id is the same id", "Message-Id: <1@x>\r\n\r\n", "Message-Id:\r\n <1@x>\r\n\r\n", true},
        {"other ids differ", "Message-Id: <1@x>\r\n\r\n", "Message-Id: <2@x>\r\n\r\n", false},
        {"without an id, the spam header is left out, folded too", plain,
         "X-Tolvane: spam\r\n more\r\nFrom: a@x.test\r\nSubject: hi\r\n\r\nbody\r\n", true},
        {"without an id, its name in any case", plain, "x-tolvane: spam\r\n" + plain, true},
        {"without an id, LF alone as CR LF", plain, "From: a@x.test\nSubject: hi\n\nbody\n", true},
        {"without an id, the body does not count", plain, "From: a@x.test\r\nSubject: hi\r\n\r\nother\r\n", true},
        {"without an id, another header differs", plain, "From: a@x.test\r\nSubject: ho\r\n\r\nbody\r\n", false},
        {"a field that only starts like the spam header counts", plain, "X-Tolvane-Other: 1\r\n" + plain, false},
        {"a blank id is no id: two such messages differ", "Message-Id:  \r\n" + plain,
         "Message-Id:  \r\nFrom: b@x.test\r\n\r\nbody\r\n", false},
    };
    // Both directions matter: a key that was the same for every message would pass the six rows
    // expecting equality and fail the four expecting a difference.
    for (const Case& c : cases) EXPECT_EQ(Key(c.a) == Key(c.b), c.same) << c.name;
}

}  // namespace
