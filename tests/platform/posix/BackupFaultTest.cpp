// A backup that fails part-way, as when a database file cannot be read to its
// end, through the Linux build's replaceable read call.
#include "archive/BackupToArchive.h"
#include "platform/Files.h"
#include "platform/posix/ReadHook.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

using testing_support::TempFolder;

bool IsDatabaseFile(int fd) {
    char target[4096];
    const ssize_t length = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
    return length > 0 &&
           std::string(target, static_cast<std::size_t>(length)).find("/bsfilterdb/") != std::string::npos;
}

/// Reads the first chunk of a database file, then fails as a bad disk would.
ssize_t FailsAfterTheFirstChunk(int fd, void* data, std::size_t size) {
    if (!IsDatabaseFile(fd)) return read(fd, data, size);
    if (lseek(fd, 0, SEEK_CUR) > 0) {
        errno = EIO;
        return -1;
    }
    return read(fd, data, size < 4096 ? size : 4096);
}

TEST(BackupFault, AFailedReadKeepsTheOldArchive) {
    TempFolder folder;
    folder.Write("bsfilter.conf", "homedir x\n");
    std::filesystem::create_directories(folder.Native() / "bsfilterdb");
    folder.Write("bsfilterdb/ja.db", std::string(100000, 'j'));
    folder.Write("old.zip", "the backup of last week");
    const BsfilterFiles files{folder.Core() + "\\", folder.Core("bsfilter.conf"), folder.Core("bsfilterdb")};

    platform::detail::SetReadCallForTests(FailsAfterTheFirstChunk);
    std::vector<std::string> done;
    const bool ok = BackupToArchive(files, folder.Core("old.zip"), done);
    platform::detail::SetReadCallForTests(nullptr);

    EXPECT_FALSE(ok);
    EXPECT_EQ(folder.Read("old.zip"), "the backup of last week");
    // No temporary file of the archive is left beside it.
    EXPECT_EQ(folder.EntryCount(), 3u);
}

}  // namespace
