/*
 * Checks how the user's own addresses are read from a mail data folder and how the recipients of
 * an outgoing message reach the white list. Both groups of tests build on MakeAccounts, which
 * writes a small mailbox tree to a temporary folder. The send tests work through globals: SetUp
 * prepares the profile, the lists and the own addresses, WhiteListRecipients takes a raw message,
 * and the tests then look at the lists and the file on disk. SetDataFolder has to come before
 * Update, which does the reading.
 */
#include "AddressInfo.h"

#include "Paths.h"
#include "config/Settings.h"
#include "host/HostInterface.h"
#include "support/GlobalScopes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using testing_support::TempFolder;

// A data folder with two accounts and one mailbox without an address.
void MakeAccounts(const TempFolder& data) {
    std::filesystem::create_directories(data.Native() / "a.mb");
    std::filesystem::create_directories(data.Native() / "b.mb");
    std::filesystem::create_directories(data.Native() / "c.mb");
    // The list mixes plain names with a padded one, a blank line and a folder that was not
    // created; none of these may stop the reading of the others.
    data.Write("Folder.lst", "a.mb\r\n  b.mb \r\n\r\nc.mb\r\nmissing.mb\r\n");
    data.Write("a.mb/Mailbox.ini", "[Account]\r\nMailAddress= me@home.test \r\n");
    // Section and key are in lower case here, unlike in a.mb, and the address must be found all
    // the same.
    data.Write("b.mb/Mailbox.ini", "[account]\r\nmailaddress=work@office.test\r\n");
    data.Write("c.mb/Mailbox.ini", "[Account]\r\nName=none\r\n");
}

TEST(MyMailAddressInfo, ReadsEveryAccount) {
    TempFolder data;
    MakeAccounts(data);
    MyMailAddressInfo info;
    info.SetDataFolder(data.Core());  // no trailing separator
    EXPECT_EQ(info.FolderListPath(), data.Core("Folder.lst"));
    info.Update();
    EXPECT_TRUE(info.IsMyEmailAddress("me@home.test"));
    EXPECT_TRUE(info.IsMyEmailAddress("work@office.test"));
    EXPECT_FALSE(info.IsMyEmailAddress("Me@home.test"));
    EXPECT_TRUE(info.IsMyDomain("office.test"));
    EXPECT_FALSE(info.IsMyDomain("Office.test"));
    EXPECT_FALSE(info.IsMyDomain(""));
}

// The second Update finds no Folder.lst and must leave the addresses of the first in place rather
// than empty the set.
TEST(MyMailAddressInfo, MissingFolderListKeepsWhatWasRead) {
    TempFolder data;
    MakeAccounts(data);
    MyMailAddressInfo info;
    info.SetDataFolder(data.Core() + "\\");
    info.Update();
    std::filesystem::remove(data.Native() / "Folder.lst");
    info.Update();
    EXPECT_TRUE(info.IsMyEmailAddress("me@home.test"));
}

class SendTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_host.MIMEHeader = nullptr;
        g_kestroProfile.SetDefaults();
        g_kestroProfile.SetAddToAddrToWhiteListOnSend(true);
        // The two lists have no GlobalScope member below, so they are emptied by hand here and
        // again in TearDown.
        g_whiteList.Clear();
        g_pendingWhiteList.Clear();
        g_whiteListFile = folder.Core("WhiteList.txt");
        MakeAccounts(folder);
        g_myMailAddressInfo.SetDataFolder(folder.Core());
        g_myMailAddressInfo.Update();
    }
    void TearDown() override {
        g_settingsSheetOpen = false;
        g_whiteList.Clear();
        g_pendingWhiteList.Clear();
    }

    TempFolder folder;
    testing_support::GlobalScope<HostInterface> m_host{g_host};
    testing_support::GlobalScope<KestroProfile> m_kestroProfile{g_kestroProfile};
    testing_support::GlobalScope<std::string> m_whiteListFile{g_whiteListFile};
};

// The message covers a comma inside a quoted name, the user's own addresses among the recipients,
// a folded Cc line, a bare address, and a body line that looks like a field.
const char kMessage[] =
    "From: Me <me@home.test>\r\n"
    "To: \"Doe, John\" <john@x.test>, me@home.test, work@office.test\r\n"
    "Cc: John D <john@x.test>,\r\n noted@y.test\r\n"
    "Bcc: blank@z.test\r\n"
    "Subject: hello\r\n"
    "\r\n"
    "To: body@not.a.field\r\n";

TEST_F(SendTest, RecipientsJoinTheWhiteList) {
    g_whiteList.AddOrUpdate("noted@y.test", "my own note");
    WhiteListRecipients(kMessage);
    EXPECT_EQ(g_whiteList.Count(), 3);
    EXPECT_EQ(g_whiteList.EntryAt(g_whiteList.IndexOf("john@x.test")).note, "John D");
    EXPECT_EQ(g_whiteList.EntryAt(g_whiteList.IndexOf("noted@y.test")).note, "my own note");
    EXPECT_TRUE(g_whiteList.Contains("blank@z.test"));
    EXPECT_FALSE(g_whiteList.Contains("me@home.test"));
    EXPECT_FALSE(g_whiteList.Contains("work@office.test"));
    EXPECT_FALSE(g_whiteList.Contains("body@not.a.field"));
    EXPECT_EQ(folder.Read("WhiteList.txt"), "blank@z.test\t\r\njohn@x.test\tJohn D\r\nnoted@y.test\tmy own note\r\n");
}

TEST_F(SendTest, SenderIsSkipped) {
    WhiteListRecipients("From: someone@else.test\r\nTo: someone@else.test, friend@x.test\r\n\r\n");
    EXPECT_FALSE(g_whiteList.Contains("someone@else.test"));
    EXPECT_TRUE(g_whiteList.Contains("friend@x.test"));
}

TEST_F(SendTest, NothingWhenSwitchedOffOrWithoutMessage) {
    g_kestroProfile.SetAddToAddrToWhiteListOnSend(false);
    WhiteListRecipients(kMessage);
    WhiteListRecipients(nullptr);
    EXPECT_EQ(g_whiteList.Count(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.Native() / "WhiteList.txt"));
}

// With the sheet open, the same three recipients go to the pending list, and neither the live list
// nor the file is touched.
TEST_F(SendTest, WhileTheSettingsSheetIsOpenRecipientsWait) {
    g_settingsSheetOpen = true;
    WhiteListRecipients(kMessage);
    EXPECT_EQ(g_whiteList.Count(), 0);
    EXPECT_EQ(g_pendingWhiteList.Count(), 3);
    EXPECT_FALSE(std::filesystem::exists(folder.Native() / "WhiteList.txt"));
}

// The recipient is already listed with the same note, so there is nothing to save.
TEST_F(SendTest, AnUnchangedListIsNotWritten) {
    g_whiteList.AddOrUpdate("friend@x.test", "Friend");
    WhiteListRecipients("From: me@home.test\r\nTo: Friend <friend@x.test>\r\n\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder.Native() / "WhiteList.txt"));
}

}  // namespace
