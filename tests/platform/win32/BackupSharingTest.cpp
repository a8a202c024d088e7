// A backup that fails part-way because a database file is held open by
// another program without sharing: the old archive stays as it was.
#include "archive/BackupToArchive.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

namespace {

using testing_support::TempFolder;

TEST(BackupSharing, AFileHeldOpenKeepsTheOldArchive) {
    TempFolder folder;
    folder.Write("bsfilter.conf", "homedir x\n");
    std::filesystem::create_directories(folder.Native() / "bsfilterdb");
    folder.Write("bsfilterdb/a.db", std::string(100000, 'a'));
    folder.Write("bsfilterdb/b.db", std::string(100000, 'b'));
    folder.Write("old.zip", "the backup of last week");
    const BsfilterFiles files{folder.Core() + "\\", folder.Core("bsfilter.conf"), folder.Core("bsfilterdb")};

    HANDLE held = CreateFileW((folder.Native() / "bsfilterdb" / "b.db").wstring().c_str(), GENERIC_READ | GENERIC_WRITE,
                              0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::vector<std::string> done;
    const bool ok = BackupToArchive(files, folder.Core("old.zip"), done);
    CloseHandle(held);

    EXPECT_FALSE(ok);
    EXPECT_EQ(folder.Read("old.zip"), "the backup of last week");
    EXPECT_EQ(folder.EntryCount(), 3u);
}

}  // namespace
