// A list file that is there but cannot be read at start-up, through the
// Linux build's replaceable read call: nothing is saved over it until it has
// been read, and what changed meanwhile is then added to what it holds.
#include "AddressInfo.h"
#include "LoadMessage.h"
#include "Locks.h"
#include "commands/ListCommands.h"
#include "lists/LiveLists.h"
#include "log/Logger.h"
#include "platform/posix/ReadHook.h"
#include "resources/ResourceIds.h"
#include "unit/CommandTestFixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>

namespace {

/// The file name whose reads fail, as when another program holds the file.
std::string g_unreadable;

// Linux shows what a descriptor has open as a link under /proc/self/fd, and that path decides
// whether this read fails. g_unreadable must be set before the hook is installed: an empty name is
// a suffix of every path, so every read would fail.
ssize_t FailsOnTheUnreadableFile(int fd, void* data, std::size_t size) {
    char target[4096];
    // readlink adds no terminating zero, so the string is built from the returned length. When it
    // fails, the path stays empty, is shorter than the name looked for, and the call goes on to
    // the real read.
    const ssize_t length = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
    const std::string path = length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
    // The size is compared first because the subtraction would wrap on a shorter path. The name
    // carries a leading slash, so "/WhiteList.txt" matches that file in whatever folder, but not
    // one called "OldWhiteList.txt".
    if (path.size() >= g_unreadable.size() && path.compare(path.size() - g_unreadable.size(), std::string::npos,
                                                           g_unreadable) == 0) {
        errno = EIO;
        return -1;
    }
    return read(fd, data, size);
}

class ListReadFault : public testing_support::CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        Logger::Instance().Configure("ERROR", folder.Core(), folder.Core("Tolvane.log"));
    }
    void TearDown() override {
        // The real read has to be back before the lists are loaded, or the global lists would go
        // into the next test still marked as unread.
        platform::detail::SetReadCallForTests(nullptr);
        LoadLiveLists(SettingsLock());
        Logger::Instance().Configure("ERROR", "", "");
        CommandTest::TearDown();
    }
};

TEST_F(ListReadFault, AListNotReadIsNotWrittenOverAndLaterGainsTheChange) {
    struct Case {
        const char* file;
        const char* content;
        void (*command)(void*, std::intptr_t);
        bool (*save)();
        const char* merged;  // the file once it could be read and was saved
    };
    const Case cases[] = {
        {"WhiteList.txt", "a@x.test\tmine\r\nb@x.test\t\r\n", OnAddSenderToWhiteList, SaveLiveWhiteList,
         "a@x.test\tmine\r\nb@x.test\t\r\nnew@y.test\t\r\n"},
        {"NgWordList.txt", "old\tAll\tText\tIgnoreCase\r\n", OnRegisterSubjectAsNgWord, SaveLiveNgWordList,
         "Cheap offer\tSubject\tText\tIgnoreCase\r\nold\tAll\tText\tIgnoreCase\r\n"},
        {"OkWordList.txt", "kept\tAll\tText\tIgnoreCase\r\n", OnRegisterSenderAsOkWord, SaveLiveOkWordList,
         "kept\tAll\tText\tIgnoreCase\r\nnew@y.test\tFromname\tText\tIgnoreCase\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        folder.Write(c.file, c.content);
        // The log is emptied for each case, otherwise the lines left by an earlier list would
        // satisfy the searches below.
        folder.Write("Tolvane.log", "");
        g_unreadable = "/" + std::string(c.file);
        // The hook goes in before the load, so this is the start-up read failing, not a later one.
        platform::detail::SetReadCallForTests(FailsOnTheUnreadableFile);
        LoadLiveLists(SettingsLock());
        const std::string startLog = folder.Read("Tolvane.log");
        EXPECT_NE(startLog.find("ReadFile(): LastError: [" + std::to_string(EIO) + "]."), std::string::npos) << startLog;
        EXPECT_NE(startLog.find("not read: [" + folder.Core(c.file) + "]."), std::string::npos) << startLog;

        host.ClearSelection();
        // One message serves all three commands: two take its sender, the NG word command takes
        // its subject.
        host.Select(Mail("new@y.test", "Cheap offer"));
        Script({ui::Answer::Ok, ui::Answer::Ok});
        c.command(testing_support::FakeHost::MainWindow(), 0);
        ASSERT_FALSE(userInterface->MessageBoxes().empty());
        // Only the last box is compared; it must give both facts, that the list is not in use and
        // that the change was not saved.
        EXPECT_EQ(userInterface->MessageBoxes().back().text,
                  LoadMessage(IDS_LIST_UNREAD_NOT_USED) + "\r\n" +
                      LoadMessage(IDS_LIST_UNREAD_NOT_SAVED, folder.Core(c.file).c_str()));
        EXPECT_EQ(folder.Read(c.file), c.content);
        EXPECT_NE(folder.Read("Tolvane.log").find("not saved over a list not read"), std::string::npos);

        platform::detail::SetReadCallForTests(nullptr);
        // No load comes between the failed read and this save, so the save itself has to read the
        // file and add the waiting entry. Writing just the list in memory would lose the old
        // lines.
        EXPECT_TRUE(c.save());
        EXPECT_EQ(folder.Read(c.file), c.merged);
    }
}

// The case met in use: the white list held by another program at start-up,
// then a message sent to a new address.
TEST_F(ListReadFault, SendTimeWhiteListingKeepsTheFiftyEntries) {
    g_kestroProfile.SetAddToAddrToWhiteListOnSend(true);
    std::string fifty;
    // Runs from user10 to user59, which makes fifty entries.
    for (int i = 10; i < 60; ++i) fifty += "user" + std::to_string(i) + "@example.jp\t\r\n";
    folder.Write("WhiteList.txt", fifty);
    g_unreadable = "/WhiteList.txt";
    platform::detail::SetReadCallForTests(FailsOnTheUnreadableFile);
    LoadLiveLists(SettingsLock());
    const std::string sent = "From: me@home.test\r\nTo: Hana <hana@z.test>\r\nSubject: s\r\n\r\nbody\r\n";
    // The file stays as it was, so Hana's address is held only in memory until a later save
    // succeeds.
    WhiteListRecipients(sent.c_str());
    EXPECT_EQ(folder.Read("WhiteList.txt"), fifty);

    platform::detail::SetReadCallForTests(nullptr);
    // Now the file can be read, and this second send brings everything together: fifty from the
    // file, hana from the failed save and ken from this message, 52 in all.
    WhiteListRecipients("From: me@home.test\r\nTo: ken@z.test\r\nSubject: s\r\n\r\nbody\r\n");
    // A separate list is loaded from the disk, so the checks cover what was written; the last one
    // compares the list in memory with it.
    WhiteList saved;
    ASSERT_TRUE(saved.Load(g_whiteListFile).ok);
    EXPECT_EQ(saved.Count(), 52);
    EXPECT_EQ(saved.EntryAt(saved.IndexOf("hana@z.test")).note, "Hana");
    EXPECT_TRUE(saved.Contains("user10@example.jp"));
    EXPECT_EQ(g_whiteList.Count(), 52);
}

}  // namespace
