// A list command works through its selection on the host's user-interface
// thread while the host filters incoming mail and sends mail on others: all
// three reach the white list, and the command and the sends both save it.
#include "AddressInfo.h"
#include "CallingConvention.h"
#include "Locks.h"
#include "Paths.h"
#include "Tolvane.h"
#include "commands/ListCommands.h"
#include "config/Settings.h"
#include "host/HostInterface.h"
#include "lists/WhiteList.h"
#include "lists/WordList.h"
#include "support/FakeHost.h"
#include "support/Stub.h"
#include "tsan/LivePlugin.h"
#include "support/TempFolder.h"
#include "ui/ScriptedUserInterface.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

extern "C" int TOLVANE_HOST_CALL BKC_OnBeforeFilter2(const char* message, const char* mailbox, int* action,
                                                     char** param);
extern "C" int TOLVANE_HOST_CALL BKC_OnSend(const char* message);

namespace {

TEST(ListCommandConcurrency, CommandWhileFilteringAndSending) {
    testing_support::TempFolder folder;
    testing_support::StubEnvironment stub;
    stub.Set("SPAM_WORD", "STUB-SPAM");
    // Comes before PrepareLivePlugin, which sets Alloc in the table that is then installed; the
    // old table returns when `host` is destroyed.
    testing_support::FakeHost host;
    testing_support::PrepareLivePlugin(folder);

    constexpr int kSelected = 200;
    constexpr int kOthers = 10;
    for (int i = 0; i < kSelected; ++i) {
        host.Select("From: Sender " + std::to_string(i) + " <s" + std::to_string(i) + "@list.test>\r\n\r\nhi\r\n");
    }
    ui::ScriptedUserInterface userInterface({ui::Answer::Ok, ui::Answer::Ok});
    ui::Install(&userInterface);

    std::atomic<bool> commandDone{false};
    std::thread sender([&] {
        // Runs for as long as the command does, and at least ten rounds if the command ends first,
        // so each friend address is sent to. The remainder keeps later rounds on the same ten: i =
        // 13 writes to friend3 again.
        for (int i = 0; i < kOthers || !commandDone; ++i) {
            const std::string message =
                "From: me@home.test\r\nTo: friend" + std::to_string(i % kOthers) + "@x.test\r\n\r\nhi\r\n";
            BKC_OnSend(message.c_str());
        }
    });
    std::thread filter([&] {
        // The senders are the addresses the command is adding, so lookups can meet an entry before
        // or after it goes in.
        for (int i = 0; i < kOthers || !commandDone; ++i) {
            const std::string message = "From: s" + std::to_string(i % kSelected) + "@list.test\r\n\r\nSTUB-SPAM\r\n";
            int action = -1;
            char* param = nullptr;
            BKC_OnBeforeFilter2(message.c_str(), "Main.mb\\", &action, &param);
            // Matches the malloc in AllocateForHost; a param left null is fine for free.
            std::free(param);
        }
    });
    OnAddSenderToWhiteList(testing_support::FakeHost::MainWindow(), 0);
    // Set only once the command has returned, so neither thread stops while it is still working.
    commandDone = true;
    sender.join();
    filter.join();
    // The interface is a local object, so it is taken out after the threads have ended and before
    // it is destroyed.
    ui::Install(nullptr);

    // 200 selected senders and 10 recipients make 210; repeated sends to the same friend must not
    // add entries.
    EXPECT_EQ(g_whiteList.Count(), kSelected + kOthers);
    // A separate list read from the file checks what was saved, apart from the list in memory.
    WhiteList saved;
    EXPECT_TRUE(saved.Load(g_whiteListFile).ok);
    EXPECT_EQ(saved.Count(), kSelected + kOthers) << "the last save holds every change";
    EXPECT_EQ(userInterface.Transcript().back().find("messagebox"), 0u);
    Shutdown();
}

}  // namespace
