// The settings sheet commits on the host's user-interface thread while mail is
// filtered and sent on others: the copy and the commit hold the settings lock,
// the sheet in between holds nothing.
#include "AddressInfo.h"
#include "Locks.h"
#include "Paths.h"
#include "Tolvane.h"
#include "config/Settings.h"
#include "filter/IncomingFilter.h"
#include "host/HostInterface.h"
#include "lists/WhiteList.h"
#include "settings/SettingsSheet.h"
#include "support/Stub.h"
#include "support/TempFolder.h"
#include "tsan/LivePlugin.h"
#include "ui/ScriptedUserInterface.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

constexpr int kSheets = 6;
constexpr int kMessages = 12;
constexpr int kSends = 60;

// Edits the working copy as the pages would; OK and Cancel take turns.
int EditingSheet(SettingsSheetContext& context, ui::WindowHandle) {
    static std::atomic<int> runs{0};
    const int run = runs++;
    SettingsWorkingCopy& copy = *context.copy;
    copy.kestroProfile.SetSpamHeaderFieldBody("spam" + std::to_string(run));
    copy.kestroProfile.SetSetReadToSpamMail(run % 2 == 0);
    copy.whiteList.AddOrUpdate("sheet" + std::to_string(run) + "@x.test", "");
    copy.ngWordList.AddOrUpdate("word" + std::to_string(run), 0, false, false);
    copy.whiteListProfileEnv.SetNoteItemWidth(100 + run);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return run % 2 == 0 ? 1 : 0;
}

TEST(SettingsCommitConcurrency, CommitWhileFilteringAndSending) {
    testing_support::TempFolder folder;
    testing_support::StubEnvironment stub;
    stub.Set("SPAM_WORD", "STUB-SPAM");
    g_host.MIMEHeader = nullptr;
    testing_support::PrepareLivePlugin(folder);
    SetProfileLocks(MainProfileList(), SettingsLock());
    SetProfileLocks(PageProfileList(), SettingsLock());
    g_iniFile = g_mainProfileContext.path = folder.Core("Tolvane.ini");
    g_envIniFile = g_pageProfileContext.path = folder.Core("TolvaneEnv.ini");
    g_ngWordListFile = folder.Core("NgWordList.txt");
    g_okWordListFile = folder.Core("OkWordList.txt");
    ui::ScriptedUserInterface userInterface;
    userInterface.SetSettingsSheetRunner(EditingSheet);

    std::atomic<int> finished{0};
    std::thread sender([&] {
        for (int i = 0; i < kSends; ++i) {
            const std::string message = "From: me@home.test\r\nTo: friend" + std::to_string(i) + "@x.test\r\n\r\nhi\r\n";
            WhiteListRecipients(message.c_str());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ++finished;
    });
    std::thread filter([&] {
        for (int i = 0; i < kMessages; ++i) {
            const std::string message = "From: friend" + std::to_string(i) + "@x.test\r\nSubject: s\r\n\r\nSTUB-SPAM\r\n";
            int action = -1;
            char* param = nullptr;
            JudgeIncomingMessage(message.c_str(), "Main.mb\\", &action, &param);
            std::free(param);
        }
        ++finished;
    });
    // Sheets open and close until both threads are done, so that every
    // send and filter call meets an open sheet or a commit.
    for (int i = 0; i < kSheets || finished < 2; ++i) OnPlugInSetup(userInterface, nullptr);
    sender.join();
    filter.join();

    // No recipient is lost, whether it was sent while a sheet was open or not.
    for (int i = 0; i < kSends; ++i) {
        EXPECT_TRUE(g_whiteList.Contains("friend" + std::to_string(i) + "@x.test")) << i;
    }
    EXPECT_FALSE(g_settingsSheetOpen);
    Shutdown();
}

}  // namespace
