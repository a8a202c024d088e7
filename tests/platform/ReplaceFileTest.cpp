/*
 * Checks how one file takes the place of another, and that a written file can be flushed. Each
 * test has its own TempFolder, passes its paths to the platform calls through Core and looks at
 * the result through Read.
 */
#include "platform/Files.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using testing_support::TempFolder;

TEST(PlatformFiles, ReplaceFileAtomicallyReplacesOrCreates) {
    TempFolder folder;
    folder.Write("new", "NEW");
    folder.Write("list", "OLD");
    ASSERT_TRUE(platform::ReplaceFileAtomically(folder.Core("new"), folder.Core("list")).ok);
    EXPECT_EQ(folder.Read("list"), "NEW");
    // The source is moved, not copied: its old name must be gone.
    EXPECT_FALSE(platform::FileExists(folder.Core("new")));

    folder.Write("other", "OTHER");
    ASSERT_TRUE(platform::ReplaceFileAtomically(folder.Core("other"), folder.Core("absent")).ok);
    EXPECT_EQ(folder.Read("absent"), "OTHER");
}

TEST(PlatformFiles, ReplaceFileAtomicallyFailureKeepsTheTarget) {
    TempFolder folder;
    folder.Write("list", "OLD");
    // The source does not exist, so the call has nothing to put in place and must leave the target
    // alone.
    platform::SysResult result = platform::ReplaceFileAtomically(folder.Core("missing"), folder.Core("list"));
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error, 0u);
    EXPECT_EQ(folder.Read("list"), "OLD");
}

TEST(PlatformFiles, FlushFileHandle) {
    TempFolder folder;
    platform::FileHandle file = platform::CreateFileForWrite(folder.Core("f"));
    ASSERT_NE(file, platform::kInvalidFile);
    std::uint32_t written = 0;
    ASSERT_TRUE(platform::WriteFileHandle(file, "data", 4, written).ok);
    EXPECT_TRUE(platform::FlushFileHandle(file).ok);
    platform::CloseFile(file);
    EXPECT_EQ(folder.Read("f"), "data");
}

}  // namespace
