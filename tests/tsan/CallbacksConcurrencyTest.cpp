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
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

namespace {

void* TOLVANE_HOST_CALL Allocate(unsigned size) { return std::malloc(size); }

TEST(CallbacksConcurrency, SendAndFilterOnDifferentThreads) {
    testing_support::TempFolder folder;
    testing_support::StubEnvironment stub;
    stub.Set("SPAM_WORD", "STUB-SPAM");
    g_host.Alloc = &Allocate;
    g_host.MIMEHeader = nullptr;
    g_settingsLock.emplace();
    g_bsfilterLock.emplace();
    CriticalSection* lock = &*g_settingsLock;
    g_kestroProfile.SetLock(lock);
    g_ngWordProfile.SetLock(lock);
    g_okWordProfile.SetLock(lock);
    g_whiteList.SetLock(lock);
    g_ngWordList.SetLock(lock);
    g_okWordList.SetLock(lock);
    g_kestroProfile.SetAddToAddrToWhiteListOnSend(true);
    g_kestroProfile.SetSetReadToSpamMail(false);
    g_bsfilterExe = testing_support::StubProgram();
    g_iconvDll = testing_support::StubFolder() + "\\iconv.dll";
    g_bsfilterDb = folder.Core("bsfilterdb");
    g_bsfilterConfig = folder.Core("bsfilter.conf");
    g_whiteListFile = folder.Core("WhiteList.txt");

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
        std::free(param);
    }
    sender.join();

    EXPECT_EQ(g_whiteList.Count(), kMessages);
    EXPECT_LE(spam, kMessages);
    Shutdown();
}

}  // namespace
