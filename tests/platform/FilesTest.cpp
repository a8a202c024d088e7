#include "platform/Environment.h"
#include "platform/Files.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using testing_support::TempFolder;

TEST(PlatformFiles, MakeSureDirectoryPathExistsCreatesEveryMissingFolder) {
    TempFolder folder;
    ASSERT_TRUE(platform::MakeSureDirectoryPathExists(folder.Core("a\\b\\c\\")).ok);
    EXPECT_TRUE(std::filesystem::is_directory(folder.Native() / "a" / "b" / "c"));
    // Without the trailing separator the last part is a file name.
    ASSERT_TRUE(platform::MakeSureDirectoryPathExists(folder.Core("d\\file.txt")).ok);
    EXPECT_TRUE(std::filesystem::is_directory(folder.Native() / "d"));
    EXPECT_FALSE(std::filesystem::exists(folder.Native() / "d" / "file.txt"));
    // Again: nothing to do, still success.
    EXPECT_TRUE(platform::MakeSureDirectoryPathExists(folder.Core("a\\b\\c\\")).ok);
}

TEST(PlatformFiles, MakeSureDirectoryPathExistsFailsOverAFile) {
    TempFolder folder;
    folder.Write("plain", "x");
    platform::SysResult result = platform::MakeSureDirectoryPathExists(folder.Core("plain\\sub\\"));
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error, 0u);
}

TEST(PlatformFiles, AppendCreatesThenAppends) {
    TempFolder folder;
    const std::string path = folder.Core("log.txt");
    for (const std::string text : {"one ", "two"}) {
        platform::FileHandle file = platform::OpenFileForAppend(path);
        ASSERT_NE(file, platform::kInvalidFile);
        std::uint32_t written = 0;
        ASSERT_TRUE(platform::WriteFileHandle(file, text.data(), static_cast<std::uint32_t>(text.size()), written).ok);
        platform::CloseFile(file);
    }
    EXPECT_EQ(folder.Read("log.txt"), "one two");
    platform::FileState state = platform::GetFileState(path);
    EXPECT_TRUE(state.exists);
    EXPECT_TRUE(state.isRegular);
    EXPECT_EQ(state.size, 7u);
    EXPECT_FALSE(platform::GetFileState(folder.Core()).isRegular);
    EXPECT_FALSE(platform::GetFileState(folder.Core("none")).exists);
}

TEST(PlatformFiles, RenameDoesNotReplaceAnExistingFile) {
    TempFolder folder;
    folder.Write("a", "A");
    folder.Write("b", "B");
    EXPECT_FALSE(platform::RenameFile(folder.Core("a"), folder.Core("b")).ok);
    EXPECT_TRUE(platform::DeleteFileAt(folder.Core("b")).ok);
    EXPECT_TRUE(platform::RenameFile(folder.Core("a"), folder.Core("b")).ok);
    EXPECT_EQ(folder.Read("b"), "A");
    EXPECT_FALSE(platform::DeleteFileAt(folder.Core("a")).ok);
}

TEST(PlatformFiles, ReadWholeFile) {
    TempFolder folder;
    std::string content(200000, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
    folder.Write("data", content);
    std::string read;
    ASSERT_TRUE(platform::ReadWholeFile(folder.Core("data"), read).ok);
    EXPECT_EQ(read, content);
    EXPECT_FALSE(platform::ReadWholeFile(folder.Core("missing"), read).ok);
}

TEST(PlatformEnvironment, PathRoundTripsInTheWindowsForm) {
    std::string saved;
    ASSERT_TRUE(platform::GetEnvironmentValue("PATH", saved).ok);
    ASSERT_TRUE(platform::SetEnvironmentValue("PATH", saved + ";" + "\\opt\\Tolvane").ok);
    std::string now;
    ASSERT_TRUE(platform::GetEnvironmentValue("PATH", now).ok);
    EXPECT_EQ(now, saved + ";\\opt\\Tolvane");
    ASSERT_TRUE(platform::SetEnvironmentValue("PATH", saved).ok);
}

TEST(PlatformEnvironment, UnsetVariableIsAFailureWithACode) {
    std::string value = "old";
    platform::SysResult result = platform::GetEnvironmentValue("TOLVANE_SURELY_UNSET_VARIABLE", value);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error, 0u);
    EXPECT_EQ(value, "");
}

TEST(PlatformEnvironment, LongValuesAreReadWhole) {
    const std::string longValue(20000, 'v');
    ASSERT_TRUE(platform::SetEnvironmentValue("TOLVANE_LONG_VARIABLE", longValue).ok);
    std::string value;
    ASSERT_TRUE(platform::GetEnvironmentValue("TOLVANE_LONG_VARIABLE", value).ok);
    EXPECT_EQ(value, longValue);
}

}  // namespace
