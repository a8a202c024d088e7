// The header edits under the commands: a field cut with its folded lines,
// and the spam header put in only where it is not already.
#include "commands/MailEdits.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MailEditsTest, CutHeaderField) {
    struct Case {
        const char* name;
        const char* text;
        const char* cut;  // null: nothing found
    };
    // Names match in any case but must be whole, so "X-Tolvanes" stays. One call cuts one field,
    // the first, with the lines after it that start with a space or tab: of two, "X-Tolvane: b"
    // remains. Without the blank line that ends a header, nothing is found.
    const Case cases[] = {
        {"X-Tolvane", "A: 1\r\nx-tOLVANE: spam\r\n\tmore\r\n more\r\nB: 2\r\n\r\nbody", "A: 1\r\nB: 2\r\n\r\nbody"},
        {"X-Tolvane", "X-Tolvane: a\r\nX-Tolvane: b\r\n\r\n", "X-Tolvane: b\r\n\r\n"},
        {"X-Tolvane", "A: 1\r\n\r\nX-Tolvane: in the body\r\n", nullptr},
        {"X-Tolvane", "X-Tolvane: no header block\r\n", nullptr},
        {"X-Tolvane", "X-Tolvanes: longer name\r\n\r\n", nullptr},
        {"", "X-: empty\r\n\r\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A preset value shows that a call that finds nothing leaves the output as it was, not
        // cleared.
        std::string out = "untouched";
        const std::string text = c.text;
        EXPECT_EQ(commands::CutHeaderField(c.name, text.c_str(), text.size(), &out), c.cut != nullptr);
        EXPECT_EQ(out, c.cut ? c.cut : "untouched");
    }
}

TEST(MailEditsTest, InsertHeaderLineNeverMarksTwice) {
    const std::string line = "X-Tolvane: spam\r\n";
    std::string out;
    const std::string plain = "A: 1\r\n\r\nX-Tolvane: only in the body\r\n";
    // The name after the blank line is body text and does not count as a mark.
    EXPECT_TRUE(commands::InsertHeaderLine(line, plain.c_str(), plain.size(), &out, "X-Tolvane"));
    EXPECT_EQ(out, line + plain);
    const std::string marked = "A: 1\r\nX-TOLVANE: yes\r\n\r\n";
    // The field's name alone refuses the line, whatever its case or value: "yes" here, not "spam".
    EXPECT_FALSE(commands::InsertHeaderLine(line, marked.c_str(), marked.size(), &out, "X-Tolvane"));
    EXPECT_FALSE(commands::InsertHeaderLine(line, "", 0, &out, "X-Tolvane"));
}

}  // namespace
