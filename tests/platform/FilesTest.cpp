/*
 * Checks the platform layer's file, folder and environment calls against real files and this
 * process's own environment. Each file test works in its own TempFolder and names paths in two
 * forms: Core gives the one the calls take, with backslashes and code page 932 bytes, and Native
 * gives a std::filesystem path for checking the effect independently. Calls report through a
 * result with "ok" and an error code, while opening a file gives kInvalidFile on failure. The
 * environment tests change variables of the whole process, so the PATH test puts the old value
 * back.
 */
#include "platform/Environment.h"
#include "platform/Files.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <utility>
#include <vector>

namespace {

using testing_support::TempFolder;

// Only what stands before the last separator is made as folders: "a\b\c\" gives three,
// "d\file.txt" only "d".
TEST(PlatformFiles, MakeSureDirectoryPathExistsCreatesEveryMissingFolder) {
    TempFolder folder;
    ASSERT_TRUE(platform::MakeSureDirectoryPathExists(folder.Core("a\\b\\c\\")).ok);
    EXPECT_TRUE(std::filesystem::is_directory(folder.Native() / "a" / "b" / "c"));
    // Without the trailing separator the last part is a file name.
    ASSERT_TRUE(platform::MakeSureDirectoryPathExists(folder.Core("d\\file.txt")).ok);
    EXPECT_TRUE(std::filesystem::is_directory(folder.Native() / "d"));
    EXPECT_FALSE(std::filesystem::exists(folder.Native() / "d" / "file.txt"));
    // "表" ends in the byte 0x5C, which is no separator.
    ASSERT_TRUE(platform::MakeSureDirectoryPathExists(folder.Core("\x95\x5C\\\x83\x5C.txt")).ok);
    EXPECT_TRUE(platform::GetFileState(folder.Core("\x95\x5C")).exists);
    std::vector<platform::FolderEntry> made;
    // Listing the top folder shows that no stray folder was made from half of the double-byte
    // character.
    ASSERT_TRUE(platform::ListFolder(folder.Core(), made).ok);
    ASSERT_EQ(made.size(), 3u);  // a, d and 表
    for (const platform::FolderEntry& entry : made) {
        EXPECT_TRUE(entry.name == "a" || entry.name == "d" || entry.name == "\x95\x5C") << entry.name;
    }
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
    // The first pass has to create the file and the second to add to it. Closing in between makes
    // the second open find an existing file.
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
    // Four bytes from "one " and three from "two".
    EXPECT_EQ(state.size, 7u);
    EXPECT_FALSE(platform::GetFileState(folder.Core()).isRegular);
    EXPECT_FALSE(platform::GetFileState(folder.Core("none")).exists);
}

TEST(PlatformFiles, RenameDoesNotReplaceAnExistingFile) {
    TempFolder folder;
    folder.Write("a", "A");
    folder.Write("b", "B");
    // The refusal must also leave "a" in place, or the second rename below would have nothing to
    // move.
    EXPECT_FALSE(platform::RenameFile(folder.Core("a"), folder.Core("b")).ok);
    EXPECT_TRUE(platform::DeleteFileAt(folder.Core("b")).ok);
    EXPECT_TRUE(platform::RenameFile(folder.Core("a"), folder.Core("b")).ok);
    EXPECT_EQ(folder.Read("b"), "A");
    EXPECT_FALSE(platform::DeleteFileAt(folder.Core("a")).ok);
}

TEST(PlatformFiles, ReadWholeFile) {
    TempFolder folder;
    std::string content(200000, '\0');
    // As 7 is odd, i * 7 runs through all 256 byte values before it repeats. Reading that stops at
    // a zero byte or translates line ends would therefore show.
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
    folder.Write("data", content);
    std::string read;
    ASSERT_TRUE(platform::ReadWholeFile(folder.Core("data"), read).ok);
    EXPECT_EQ(read, content);
    EXPECT_FALSE(platform::ReadWholeFile(folder.Core("missing"), read).ok);
}

TEST(PlatformFiles, ListsAndReadsInChunksUnderCodePage932Names) {
    TempFolder folder;
    // "表" ends in the byte 0x5C, which is no separator here.
    const std::string sub = folder.Core("\x95\x5C");
    ASSERT_TRUE(platform::MakeSureDirectoryPathExists(sub + "\\inner\\").ok);
    const std::string content(100000, 'q');
    platform::FileHandle out = platform::CreateFileForWrite(sub + "\\\x83\x5C.db");
    ASSERT_NE(out, platform::kInvalidFile);
    std::uint32_t written = 0;
    ASSERT_TRUE(platform::WriteAll(out, content.data(), static_cast<std::uint32_t>(content.size()), written).ok);
    platform::CloseFile(out);

    std::vector<platform::FolderEntry> entries;
    ASSERT_TRUE(platform::ListFolder(sub, entries).ok);
    ASSERT_EQ(entries.size(), 2u);
    // The order of the listing is not relied on: the file is moved to the front before the checks.
    if (entries[0].isFolder) std::swap(entries[0], entries[1]);
    EXPECT_EQ(entries[0].name, "\x83\x5C.db");
    EXPECT_FALSE(entries[0].isFolder);
    EXPECT_EQ(entries[1].name, "inner");
    EXPECT_TRUE(entries[1].isFolder);
    // The vector still holds the two entries from before, so success with those left in it would
    // fail. An error, or success with an empty list, passes.
    EXPECT_FALSE(platform::ListFolder(folder.Core("missing"), entries).ok && !entries.empty());

    platform::FileHandle in = platform::OpenFileForRead(sub + "\\\x83\x5C.db");
    ASSERT_NE(in, platform::kInvalidFile);
    std::string read;
    char chunk[4096];
    // The 1 only gets the loop started; a successful read of zero bytes marks the end of the file.
    // With full chunks, 100000 bytes take 24 reads of 4096, one of 1696 and the empty one.
    for (std::uint32_t got = 1; got > 0;) {
        ASSERT_TRUE(platform::ReadFileHandle(in, chunk, sizeof chunk, got).ok);
        read.append(chunk, got);
    }
    platform::CloseFile(in);
    EXPECT_EQ(read, content);
    // A folder must not open as a file, even though its path exists.
    EXPECT_EQ(platform::OpenFileForRead(sub), platform::kInvalidFile);
    EXPECT_EQ(platform::OpenFileForRead(sub + "\\none"), platform::kInvalidFile);

    // Time stamps in seconds since 1970, and removing an empty folder.
    ASSERT_TRUE(platform::SetFileModificationTime(sub + "\\\x83\x5C.db", 1700000000).ok);
    EXPECT_EQ(platform::GetFileState(sub + "\\\x83\x5C.db").modificationTime, 1700000000);
    // Refused because the folder still holds the file and "inner"; the empty "inner" can go.
    EXPECT_FALSE(platform::RemoveFolder(sub).ok);
    EXPECT_TRUE(platform::RemoveFolder(sub + "\\inner").ok);
    EXPECT_FALSE(platform::GetFileState(sub + "\\inner").exists);
}

TEST(PlatformFiles, Utf8SystemPathOpensInTheZipLibrary) {
    TempFolder folder;
    ASSERT_TRUE(platform::MakeSureDirectoryPathExists(folder.Core("\x95\x5C\\")).ok);
    const std::string archive = folder.Core("\x95\x5C\\\x83\x5C.zip");
    // libzip takes file names as UTF-8, hence the conversion from the code page 932 path.
    zip_t* zip = zip_open(platform::ToUtf8SystemPath(archive).c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    ASSERT_NE(zip, nullptr);
    // The last 0 tells the library not to free the buffer, which is a literal here. The buffer has
    // to stay valid until zip_close.
    zip_source_t* source = zip_source_buffer(zip, "x", 1, 0);
    ASSERT_GE(zip_file_add(zip, "x", source, 0), 0);
    // The archive is written to disk only on closing, so the file is looked for after this.
    ASSERT_EQ(zip_close(zip), 0);
    EXPECT_TRUE(platform::GetFileState(archive).isRegular);
}

TEST(PlatformEnvironment, PathRoundTripsInTheWindowsForm) {
    std::string saved;
    ASSERT_TRUE(platform::GetEnvironmentValue("PATH", saved).ok);
    // Semicolon and backslashes are used on every platform and must come back exactly as they were
    // set.
    ASSERT_TRUE(platform::SetEnvironmentValue("PATH", saved + ";" + "\\opt\\Tolvane").ok);
    std::string now;
    ASSERT_TRUE(platform::GetEnvironmentValue("PATH", now).ok);
    EXPECT_EQ(now, saved + ";\\opt\\Tolvane");
    ASSERT_TRUE(platform::SetEnvironmentValue("PATH", saved).ok);
}

TEST(PlatformEnvironment, UnsetVariableIsAFailureWithACode) {
    // The old text must be gone after the failure, so a caller cannot take it for the variable's
    // value.
    std::string value = "old";
    platform::SysResult result = platform::GetEnvironmentValue("TOLVANE_SURELY_UNSET_VARIABLE", value);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error, 0u);
    EXPECT_EQ(value, "");
}

TEST(PlatformEnvironment, LongValuesAreReadWhole) {
    // Longer than a small fixed buffer would hold, so a value that is cut off would show.
    const std::string longValue(20000, 'v');
    ASSERT_TRUE(platform::SetEnvironmentValue("TOLVANE_LONG_VARIABLE", longValue).ok);
    std::string value;
    ASSERT_TRUE(platform::GetEnvironmentValue("TOLVANE_LONG_VARIABLE", value).ok);
    EXPECT_EQ(value, longValue);
}

}  // namespace
