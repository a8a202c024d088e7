// The line below judge and process's result that counts the spam the lists
// would have let through and names its senders: the first ten, each once.
#include "LoadMessage.h"
#include "commands/OverriddenLists.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(OverriddenLists, TheLineNamesTheFirstTenSendersOnce) {
    EXPECT_EQ(commands::WithOverriddenLists("Done.", 0, {}), "Done.");
    std::vector<std::string> senders;
    std::string named;
    for (int i = 1; i <= 11; ++i) {
        senders.push_back("s" + std::to_string(i) + "@x.test");
        if (i <= 10) named += (i > 1 ? ", " : "") + senders.back();
    }
    senders.push_back("s1@x.test");
    EXPECT_EQ(commands::WithOverriddenLists("Done.", 12, senders),
              "Done.\r\n" + LoadMessage(IDS_JUDGE_OVERRODE_LISTS_MORE, 12, named.c_str()));
}

}  // namespace
