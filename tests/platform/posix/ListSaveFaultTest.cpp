// A list save that fails part-way, as on a full disk, through the Linux
// build's replaceable write call.
#include "LoadMessage.h"
#include "commands/ListCommands.h"
#include "lists/LiveLists.h"
#include "lists/WhiteList.h"
#include "lists/WordList.h"
#include "log/Logger.h"
#include "platform/posix/WriteHook.h"
#include "resources/ResourceIds.h"
#include "support/TempFolder.h"
#include "unit/CommandTestFixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

using testing_support::TempFolder;

/// Room left on the pretended disk; a write beyond it fails as on a full disk.
std::size_t g_room = 0;

/// Whether the descriptor is a list's temporary file; the log is written through the same call.
bool IsTemporaryListFile(int fd) {
    // The link under /proc/self/fd names the file behind the descriptor. readlink adds no
    // terminating zero, so the string is built from the returned length; a failure gives -1 and
    // counts as no list file.
    char target[4096];
    const ssize_t length = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
    return length > 4 && std::string(target, static_cast<std::size_t>(length)).find(".txt.tmp") != std::string::npos;
}

// With g_room at 10, the first write of a longer text takes 10 bytes and returns 10, and the next
// one fails with ENOSPC. So a save meets both a short write and an error, as on a real disk that
// fills up.
ssize_t WriteIntoSmallDisk(int fd, const void* data, std::size_t size) {
    if (!IsTemporaryListFile(fd)) return write(fd, data, size);
    if (g_room == 0) {
        errno = ENOSPC;
        return -1;
    }
    const std::size_t chunk = std::min(size, g_room);
    g_room -= chunk;
    return write(fd, data, chunk);
}

// Reports 0 bytes written without an error. A save that simply tried again would never end, so it
// has to treat this as a failure.
ssize_t TakesNothing(int fd, const void* data, std::size_t size) {
    return IsTemporaryListFile(fd) ? 0 : write(fd, data, size);
}

class ListSaveFault : public ::testing::Test {
protected:
    void SetUp() override { Logger::Instance().Configure("ERROR", folder.Core(), folder.Core("Tolvane.log")); }
    // Runs even when an assertion ends a test early, so the replaced write call does not leak into
    // the next test. The logger is turned away from the folder before the folder member is
    // destroyed.
    void TearDown() override {
        platform::detail::SetWriteCallForTests(nullptr);
        Logger::Instance().Configure("ERROR", "", "");
    }
    TempFolder folder;
};

TEST_F(ListSaveFault, FullDiskKeepsTheOldList) {
    const std::string old = "keep@x\tmine\r\n";
    folder.Write("WhiteList.txt", old);
    WhiteList list;
    // The old file is not loaded, so the list holds just these 50 entries and its text is far
    // longer than the 10 bytes of room.
    for (int i = 0; i < 50; ++i) list.AddOrUpdate("user" + std::to_string(i) + "@example.jp", "note");
    for (auto call : {WriteIntoSmallDisk, TakesNothing}) {
        g_room = 10;
        platform::detail::SetWriteCallForTests(call);
        EXPECT_FALSE(list.Save(folder.Core("WhiteList.txt")));
        // The new text goes to a temporary file first, so a failure must leave the old list byte
        // for byte and take the temporary file away.
        EXPECT_EQ(folder.Read("WhiteList.txt"), old);
        EXPECT_FALSE(std::filesystem::exists(folder.Native() / "WhiteList.txt.tmp"));
    }
    const std::string log = folder.Read("Tolvane.log");
    EXPECT_NE(log.find("WriteToFile(): WriteFile(): LastError: [" + std::to_string(ENOSPC) + "]."), std::string::npos)
        << log;
    EXPECT_NE(log.find("WhiteList::Save(): not saved: ["), std::string::npos) << log;

    platform::detail::SetWriteCallForTests(nullptr);
    // The failed saves must not have harmed the list in memory: the same object now saves, and all
    // 50 entries load again.
    EXPECT_TRUE(list.Save(folder.Core("WhiteList.txt")));
    WhiteList again;
    again.Load(folder.Core("WhiteList.txt"));
    EXPECT_EQ(again.Count(), 50);
}

// A command's list save meets a full disk: the user is told after the
// result, naming the file; the list in memory keeps the change, and the next
// save writes it.
class CommandSaveFault : public testing_support::CommandTest {
protected:
    void TearDown() override {
        platform::detail::SetWriteCallForTests(nullptr);
        CommandTest::TearDown();
    }
};

TEST_F(CommandSaveFault, AFailedSaveIsReportedAfterTheResult) {
    folder.Write("NgWordList.txt", "old\tAll\tText\tIgnoreCase\r\n");
    g_ngWordList.Load(g_ngWordListFile);
    host.Select(Mail("x@y.test", "Cheap offer"));
    // No room at all: the very first write to the temporary file fails.
    g_room = 0;
    platform::detail::SetWriteCallForTests(WriteIntoSmallDisk);
    OnRegisterSubjectAsNgWord(testing_support::FakeHost::MainWindow(), 0);

    const std::vector<ui::MessageBoxRecord>& boxes = userInterface->MessageBoxes();
    // The result box is the second and the failure box the third. The result still counts 1 word,
    // because the word was added in memory.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].text, LoadMessage(IDS_REGISTER_SUBJECT_AS_NG_WORD_RESULT, 1));
    EXPECT_EQ(boxes[2].text, LoadMessage(IDS_LIST_SAVE_FAILED, g_ngWordListFile.c_str()));
    EXPECT_EQ(boxes[2].icon, ui::Icon::Error);
    EXPECT_EQ(folder.Read("NgWordList.txt"), "old\tAll\tText\tIgnoreCase\r\n");
    // The list in memory now holds two words while the file still holds one.
    EXPECT_EQ(g_ngWordList.Count(), 2);

    platform::detail::SetWriteCallForTests(nullptr);
    EXPECT_TRUE(SaveLiveNgWordList());
    EXPECT_EQ(folder.Read("NgWordList.txt"),
              "Cheap offer\tSubject\tText\tIgnoreCase\r\nold\tAll\tText\tIgnoreCase\r\n");
}

TEST_F(ListSaveFault, ShortWritesAreContinued) {
    // Takes at most 3 bytes a call, from any file. The saved line is 25 bytes long, so it needs at
    // least nine calls, each going on where the last one stopped.
    platform::detail::SetWriteCallForTests([](int fd, const void* data, std::size_t size) -> ssize_t {
        return write(fd, data, size > 3 ? 3 : size);
    });
    WordList list;
    list.AddOrUpdate("cheap", WordTargetSubject, false, true);
    EXPECT_TRUE(list.Save(folder.Core("NgWordList.txt")));
    EXPECT_EQ(folder.Read("NgWordList.txt"), "cheap\tSubject\tText\tCase\r\n");
}

}  // namespace
