// What the white list and the word lists share in writing their files: a
// save that fails keeps the old file and logs, and an empty list saves an
// empty file.
#include "lists/WhiteList.h"
#include "lists/WordList.h"
#include "log/Logger.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using testing_support::TempFolder;

class ListSaveTest : public ::testing::Test {
protected:
    void SetUp() override { Logger::Instance().Configure("ERROR", folder.Core(), folder.Core("Tolvane.log")); }
    void TearDown() override { Logger::Instance().Configure("ERROR", "", ""); }
    TempFolder folder;
};

TEST_F(ListSaveTest, FailedSaveKeepsTheOldFileAndLogs) {
    folder.Write("NgWordList.txt", "old\tAll\tText\tIgnoreCase\r\n");
    folder.Write("WhiteList.txt", "old@x\t\r\n");
    // The temporary file cannot be made: a folder stands in its place.
    std::filesystem::create_directory(folder.Native() / "NgWordList.txt.tmp");
    std::filesystem::create_directory(folder.Native() / "WhiteList.txt.tmp");
    WordList words;
    words.AddOrUpdate("new", WordTargetAll, false, false);
    WhiteList addresses;
    addresses.AddOrUpdate("new@x", "");
    EXPECT_FALSE(words.Save(folder.Core("NgWordList.txt")));
    EXPECT_FALSE(addresses.Save(folder.Core("WhiteList.txt")));
    EXPECT_EQ(folder.Read("NgWordList.txt"), "old\tAll\tText\tIgnoreCase\r\n");
    EXPECT_EQ(folder.Read("WhiteList.txt"), "old@x\t\r\n");
    const std::string log = folder.Read("Tolvane.log");
    EXPECT_NE(log.find("ERROR: ListFile.cpp"), std::string::npos) << log;
    EXPECT_NE(log.find("WordList::Save(): CreateFile(): LastError: ["), std::string::npos) << log;
    EXPECT_NE(log.find("WhiteList::Save(): not saved: [" + folder.Core("WhiteList.txt") + "]."), std::string::npos)
        << log;
}

TEST_F(ListSaveTest, EmptyListSavesAnEmptyFile) {
    folder.Write("OkWordList.txt", "old\r\n");
    EXPECT_TRUE(WordList().Save(folder.Core("OkWordList.txt")));
    EXPECT_EQ(folder.Read("OkWordList.txt"), "");
}

}  // namespace
