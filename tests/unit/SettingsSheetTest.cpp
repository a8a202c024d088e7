// The settings sheet's working copy and commit, with a stand-in for the
// sheet's window that edits the copy as the pages would and closes with a
// chosen result.

#include "AddressInfo.h"
#include "LoadMessage.h"
#include "Locks.h"
#include "Paths.h"
#include "ResourceModule.h"
#include "config/Settings.h"
#include "host/HostInterface.h"
#include "platform/Module.h"
#include "resources/ResourceIds.h"
#include "settings/SettingsSheet.h"
#include "support/GlobalScopes.h"
#include "support/SettingsFiles.h"
#include "support/TempFolder.h"
#include "ui/ScriptedUserInterface.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing_support::TempFolder;

// What the sheet does while it is "shown". RunStandInSheet looks this up at each call, so a test
// can swap the body without installing a runner again. The returned number ends the sheet: 1 is
// OK, 0 is Cancel, -1 means it could not be shown. It must be set before OnPlugInSetup, as calling
// an empty std::function throws.
std::function<int(SettingsSheetContext&)> g_sheet;

int RunStandInSheet(SettingsSheetContext& context, ui::WindowHandle) { return g_sheet(context); }

class SettingsSheetTest : public ::testing::Test {
protected:
    // The profiles and lists are globals that outlive a test, so each test starts by putting them
    // back to defaults and emptying them.
    void SetUp() override {
        testing_support::UseSettingsFilesIn(folder);
        for (KestroProfileBase* profile : MainProfileList()) profile->SetDefaults();
        for (KestroProfileBase* profile : PageProfileList()) profile->SetDefaults();
        ClearLists();
        // The lock has to exist before the profiles and lists are pointed at it; TearDown detaches
        // them first and destroys it afterwards.
        g_settingsLock.emplace();
        SetProfileLocks(MainProfileList(), SettingsLock());
        SetProfileLocks(PageProfileList(), SettingsLock());
        for (auto* list : {&g_whiteList, &g_pendingWhiteList}) list->SetLock(SettingsLock());
        standIn.SetSettingsSheetRunner(RunStandInSheet);
    }

    void TearDown() override {
        // Detached before the reset below, or the globals would keep pointers to a destroyed lock
        // until the next SetUp.
        SetProfileLocks(MainProfileList(), nullptr);
        SetProfileLocks(PageProfileList(), nullptr);
        for (auto* list : {&g_whiteList, &g_pendingWhiteList}) list->SetLock(nullptr);
        g_settingsLock.reset();
        ClearLists();
        // Cleared here too, so that a test that stops halfway does not leave the next one with a
        // sheet that seems open.
        g_settingsSheetOpen = false;
    }

    static void ClearLists() {
        g_whiteList.Clear();
        g_pendingWhiteList.Clear();
        g_ngWordList.Clear();
        g_okWordList.Clear();
    }

    TempFolder folder;
    // Shows the stand-in sheet and nothing else.
    ui::ScriptedUserInterface standIn;

private:
    // Constructed before SetUp redirects the settings files and destroyed after TearDown. As the
    // last member it goes first, while the folder still exists.
    testing_support::PathTableScope m_paths;
};

TEST_F(SettingsSheetTest, WorkingCopyHoldsTheValuesWithoutLocksAndListsInTheLastSortOrder) {
    // Differs from the default GoTrash, so finding it in the copy shows that the value was copied
    // and not merely defaulted.
    g_kestroProfile.SetProcessSpamMail(NoMove);
    g_whiteList.AddOrUpdate("b@x.test", "");
    g_whiteList.AddOrUpdate("a@x.test", "");
    g_whiteList.AddOrUpdate("x.test", "");
    g_kestroWhiteListProfileEnv.SetSortItem(1);
    g_kestroWhiteListProfileEnv.SetSortIsAscending(false);
    g_ngWordList.AddOrUpdate("zeta", 0, false, false);
    g_ngWordList.AddOrUpdate("alpha", 0, false, false);
    g_ngWordProfileEnv.SetSortItem(1);

    // Without this flag the test would pass even if the sheet never ran, since most expectations
    // stand inside the lambda.
    bool ran = false;
    g_sheet = [&](SettingsSheetContext& context) {
        ran = true;
        SettingsWorkingCopy& copy = *context.copy;
        EXPECT_TRUE(g_settingsSheetOpen);
        EXPECT_EQ(g_settingsSheet, &context);
        EXPECT_EQ(context.operationPage.copy, &copy);
        EXPECT_EQ(context.acknowledgementsPage.copy, &copy);
        EXPECT_EQ(copy.kestroProfile.GetProcessSpamMail(), NoMove);
        // The fixture gave the live profiles the settings lock; a copy takes over the values but
        // not the lock pointer.
        const std::vector<const KestroProfileBase*> profiles = {
            &copy.kestroProfile,       &copy.contextMenuProfile, &copy.execBsfilterScriptProfile,
            &copy.ngWordProfile,       &copy.okWordProfile,      &copy.whiteListProfileEnv,
            &copy.ngWordProfileEnv,    &copy.okWordProfileEnv};
        for (const KestroProfileBase* profile : profiles) {
            EXPECT_EQ(profile->Lock(), nullptr);
        }
        EXPECT_EQ(copy.whiteList.Lock(), nullptr);
        EXPECT_EQ(copy.ngWordList.Lock(), nullptr);
        EXPECT_EQ(copy.host, &g_host);

        std::vector<std::string> addresses;
        for (const WhiteListEntry& entry : copy.whiteList.Entries()) addresses.push_back(entry.emailAddr);
        EXPECT_EQ(addresses, (std::vector<std::string>{"x.test", "b@x.test", "a@x.test"}));
        EXPECT_EQ(copy.ngWordList.EntryAt(0).text, "alpha");
        // The settings lock is free while the sheet is shown.
        bool lockFree = false;
        // Tried from a second thread, because a try_lock by a thread that might already hold the
        // mutex proves nothing. The join comes before lockFree is read, so the two threads do not
        // race on it.
        std::thread([&] {
            lockFree = g_settingsLock->try_lock();
            if (lockFree) g_settingsLock->unlock();
        }).join();
        EXPECT_TRUE(lockFree);
        return 0;
    };
    OnPlugInSetup(standIn, nullptr);
    EXPECT_TRUE(ran);
    // Both globals are reset once the sheet closes, so nothing keeps pointing at the context.
    EXPECT_FALSE(g_settingsSheetOpen);
    EXPECT_EQ(g_settingsSheet, nullptr);
}

TEST_F(SettingsSheetTest, OkCommitsEveryCopyAndRewritesEveryFile) {
    g_sheet = [](SettingsSheetContext& context) {
        SettingsWorkingCopy& copy = *context.copy;
        copy.kestroProfile.SetProcessSpamMail(AddHeader);
        copy.contextMenuProfile.SetMenuPosition(4);
        copy.execBsfilterScriptProfile.SetUseBsfilterScript(true);
        copy.okWordProfile.SetUsed(true);
        copy.whiteList.AddOrUpdate("friend@x.test", "Friend");
        copy.ngWordList.AddOrUpdate("casino", 0, false, false);
        copy.okWordList.AddOrUpdate("invoice", 0, false, false);
        copy.ngWordProfileEnv.SetWordItemWidth(333);
        return 1;
    };
    OnPlugInSetup(standIn, nullptr);

    EXPECT_EQ(g_kestroProfile.GetProcessSpamMail(), AddHeader);
    EXPECT_EQ(g_contextMenuProfile.GetMenuPosition(), 4);
    EXPECT_TRUE(g_execBsfilterScriptProfile.GetUseBsfilterScript());
    EXPECT_TRUE(g_okWordProfile.IsUsed());
    EXPECT_TRUE(g_whiteList.Contains("friend@x.test"));
    EXPECT_TRUE(g_ngWordList.Contains("casino"));
    // The live objects keep the settings lock.
    EXPECT_EQ(g_kestroProfile.Lock(), SettingsLock());
    EXPECT_EQ(g_whiteList.Lock(), SettingsLock());

    EXPECT_NE(folder.Read("Tolvane.ini").find("ProcessSpamMail=AddHeader"), std::string::npos);
    EXPECT_NE(folder.Read("Tolvane.ini").find("MenuPosition=4"), std::string::npos);
    EXPECT_EQ(folder.Read("WhiteList.txt"), "friend@x.test\tFriend\r\n");
    EXPECT_NE(folder.Read("NgWordList.txt").find("casino"), std::string::npos);
    EXPECT_NE(folder.Read("OkWordList.txt").find("invoice"), std::string::npos);
    EXPECT_NE(folder.Read("TolvaneEnv.ini").find("NgWordItemWidth=333"), std::string::npos);
}

// OK when a list file cannot be written (its temporary file is blocked by a
// folder): the user is told which, the other files are written, and the live
// list keeps what the sheet gave it.
TEST_F(SettingsSheetTest, OkReportsAListThatCouldNotBeSaved) {
    const testing_support::ModuleScope modules;
    g_ownModule = g_resourceModule = platform::MainProgramModule();
    // The single scripted answer is for the error box. The runner is set again because the fixture
    // set it on standIn only.
    ui::ScriptedUserInterface userInterface({ui::Answer::Ok});
    userInterface.SetSettingsSheetRunner(RunStandInSheet);
    std::filesystem::create_directory(folder.Native() / "NgWordList.txt.tmp");
    g_sheet = [](SettingsSheetContext& context) {
        context.copy->whiteList.AddOrUpdate("friend@x.test", "");
        context.copy->ngWordList.AddOrUpdate("casino", 0, false, false);
        return 1;
    };
    OnPlugInSetup(userInterface, reinterpret_cast<ui::WindowHandle>(0x77));

    // ASSERT rather than EXPECT, as the next line indexes the first box and must not run on an
    // empty list.
    ASSERT_EQ(userInterface.MessageBoxes().size(), 1u);
    const ui::MessageBoxRecord& box = userInterface.MessageBoxes()[0];
    EXPECT_EQ(box.text, LoadMessage(IDS_LIST_SAVE_FAILED, g_ngWordListFile.c_str()));
    EXPECT_EQ(box.icon, ui::Icon::Error);
    // An empty note still leaves its tab before the line end.
    EXPECT_EQ(folder.Read("WhiteList.txt"), "friend@x.test\t\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder.Native() / "NgWordList.txt"));
    EXPECT_TRUE(g_ngWordList.Contains("casino"));
}

// Where there are no real windows the sheet cannot be shown: the user
// interface that answers before one is installed, and the scripted one of the
// Linux plug-in, which shows no sheet unless given one.
TEST_F(SettingsSheetTest, WithoutRealWindowsTheSheetCannotBeShown) {
    // Removes whatever an earlier test may have installed, so that Current() gives the fallback.
    ui::Install(nullptr);
    ui::ScriptedUserInterface scripted;
    SettingsSheetContext context;
    for (ui::UserInterface* userInterface : {&ui::Current(), static_cast<ui::UserInterface*>(&scripted)}) {
        // -1 keeps "could not be shown" apart from 0, a sheet the user cancelled.
        EXPECT_EQ(userInterface->RunSettingsSheet(context, nullptr), -1);
    }
}

TEST_F(SettingsSheetTest, CancelOrNoSheetKeepsEverythingButThePageSettings) {
    for (int result : {0, -1}) {
        SCOPED_TRACE(result);
        // Captured by value, because g_sheet keeps the lambda after this pass of the loop has
        // ended.
        g_sheet = [result](SettingsSheetContext& context) {
            SettingsWorkingCopy& copy = *context.copy;
            copy.kestroProfile.SetProcessSpamMail(AddHeader);
            copy.whiteList.AddOrUpdate("friend@x.test", "");
            copy.ngWordProfile.SetUsed(true);
            copy.whiteListProfileEnv.SetSortItem(2);
            copy.okWordProfileEnv.SetSortIsAscending(false);
            return result;
        };
        OnPlugInSetup(standIn, nullptr);
        EXPECT_EQ(g_kestroProfile.GetProcessSpamMail(), GoTrash);
        EXPECT_FALSE(g_whiteList.Contains("friend@x.test"));
        EXPECT_FALSE(g_ngWordProfile.IsUsed());
        // Sort item and direction are carried back whatever the result. They go to TolvaneEnv.ini,
        // where item 2 is stored by its name, Note, while the other files stay unwritten.
        EXPECT_EQ(g_kestroWhiteListProfileEnv.GetSortItem(), 2);
        EXPECT_FALSE(g_okWordProfileEnv.GetSortIsAscending());
        for (const char* file : {"Tolvane.ini", "WhiteList.txt", "NgWordList.txt", "OkWordList.txt"}) {
            EXPECT_EQ(folder.Read(file), "") << file;
        }
        EXPECT_NE(folder.Read("TolvaneEnv.ini").find("SortItemName=Note"), std::string::npos);
    }
}

TEST_F(SettingsSheetTest, RecipientsWhiteListedWhileTheSheetIsOpenAreMergedAfterOkAndCancel) {
    g_kestroProfile.SetAddToAddrToWhiteListOnSend(true);
    // The message below names this address as "Other"; the note already in the list must win.
    g_whiteList.AddOrUpdate("noted@x.test", "Chosen by the user");
    for (int result : {1, 0}) {
        SCOPED_TRACE(result);
        // The first pass leaves this address in the live list, so it is taken out again for the
        // second pass to show a merge of its own.
        g_whiteList.Remove("friend@x.test");
        g_sheet = [](SettingsSheetContext& context) {
            // With the sheet open, new recipients wait in the pending list. Added straight to the
            // live list, they would be lost on OK, when the copy replaces it.
            WhiteListRecipients(
                "From: me@home.test\r\nTo: Friend <friend@x.test>, Other <noted@x.test>\r\n\r\nbody\r\n");
            EXPECT_FALSE(g_whiteList.Contains("friend@x.test"));
            EXPECT_FALSE(context.copy->whiteList.Contains("friend@x.test"));
            return 1;
        };
        if (result == 0) {
            // Runs the same body but turns its 1 into 0 through the comma operator. The body is
            // copied into inner, since calling g_sheet from within would call this lambda again
            // without end.
            g_sheet = [inner = g_sheet](SettingsSheetContext& context) { return inner(context), 0; };
        }
        OnPlugInSetup(standIn, nullptr);
        // The pending list is emptied by the merge, so a recipient is not added again the next
        // time.
        EXPECT_EQ(g_pendingWhiteList.Count(), 0);
        EXPECT_TRUE(g_whiteList.Contains("friend@x.test"));
        // Friend's display name becomes the note, and the file is written after Cancel as well as
        // after OK.
        EXPECT_EQ(folder.Read("WhiteList.txt"), "friend@x.test\tFriend\r\nnoted@x.test\tChosen by the user\r\n");
    }
}

}  // namespace
