// The options of bsfilter.conf that stop its verdicts, as bsfilter reads
// them: a name cut short stands for the option it begins.
#include "bsfilter/ConfigCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Options = std::vector<std::string>;

// bsfilter reads each line as an option; a name cut short stands for the one
// option it begins, and only the options that silence or replace judging
// count. The names come back as written: that is the line the user deletes.
TEST(ConfigCheck, FindsTheOptionsThatStopVerdicts) {
    struct Case {
        const char* config;
        Options found;
    };
    const Case cases[] = {
        {"## bsfilter.conf\r\n", {}},
        {"quiet\r\n", {"quiet"}},
        {"  quiet  \r\n", {"quiet"}},
        {"q\n", {"q"}},
        {"qui", {"qui"}},
        {"# quiet\r\n  #quiet\r\n\r\n", {}},
        {"pipe\r\nspam-cutoff 0.9\r\nadd-spam\r\n", {"pipe", "add-spam"}},
        {"show-db\r\n", {"show-db"}},
        {"imap\r\nimap-server mail.test\r\n", {"imap"}},
        {"jtokenizer mecab\r\nverbose\r\ndebug\r\nlist-spam\r\nauto-update\r\n", {}},
        // Names that begin several options, and names bsfilter does not know,
        // are not taken for one (bsfilter refuses them: its runs fail).
        {"s\r\nim\r\nquietly\r\n--quiet\r\n", {}},
        {"spam-cutoff quiet\r\n", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(bsfilter::FindOptionsThatStopVerdicts(c.config), c.found) << c.config;
}

}  // namespace
