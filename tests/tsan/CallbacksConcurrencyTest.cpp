// The host may send a message on one thread while it filters incoming mail on
// another: both reach the white list, the settings and the log.
#include "AddressInfo.h"
#include "Locks.h"
#include "Paths.h"
#include "Tolvane.h"
#include "config/Settings.h"
#include "filter/IncomingFilter.h"
#include "host/HostInterface.h"
#include "lists/WhiteList.h"
#include "lists/WordList.h"
#include "support/Stub.h"
#include "tsan/LivePlugin.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

namespace {

// The test's own thread filters mail from the same ten friends the sender thread is white-listing,
// so both work on the same entries at once.
TEST(CallbacksConcurrency, SendAndFilterOnDifferentThreads) {
    testing_support::TempFolder folder;
    testing_support::StubEnvironment stub;
    stub.Set("SPAM_WORD", "STUB-SPAM");
    g_host.MIMEHeader = nullptr;
    testing_support::PrepareLivePlugin(folder);

    constexpr int kMessages = 10;
    std::thread sender([] {
        for (int i = 0; i < kMessages; ++i) {
            const std::string message = "From: me@home.test\r\nTo: friend" + std::to_string(i) + "@x.test\r\n\r\nhi\r\n";
            WhiteListRecipients(message.c_str());
        }
    });
    int spam = 0;
    for (int i = 0; i < kMessages; ++i) {
        const std::string message = "From: friend" + std::to_string(i) + "@x.test\r\nSubject: s\r\n\r\nSTUB-SPAM\r\n";
        int action = -1;
        char* param = nullptr;
        if (JudgeIncomingMessage(message.c_str(), "Main.mb\\", &action, &param) == 2) ++spam;
        // The parameter comes from the host's allocator, which is malloc here; when none was set
        // it is still null, which free accepts.
        std::free(param);
    }
    sender.join();

    // The ten recipients are all different, so a smaller count means a lost addition.
    EXPECT_EQ(g_whiteList.Count(), kMessages);
    // Whether friend3 is white-listed before the mail from friend3 is judged varies between runs,
    // so the spam count has only an upper bound.
    EXPECT_LE(spam, kMessages);
    Shutdown();
}

}  // namespace
