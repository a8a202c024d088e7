// The white list's file held open without sharing by another program at
// start-up: the list is not read, and nothing is saved over the file until it
// can be read; the change made meanwhile is then added to what it holds.
#include "Paths.h"
#include "lists/LiveLists.h"
#include "lists/WhiteList.h"
#include "log/Logger.h"
#include "support/GlobalScopes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

using testing_support::TempFolder;

TEST(ListSharing, AFileHeldOpenIsNotWrittenOver) {
    testing_support::PathTableScope paths;
    TempFolder folder;
    Logger::Instance().Configure("ERROR", folder.Core(), folder.Core("Tolvane.log"));
    g_whiteListFile = folder.Core("WhiteList.txt");
    g_ngWordListFile = folder.Core("NgWordList.txt");
    g_okWordListFile = folder.Core("OkWordList.txt");
    const std::string listed = "a@x.test\tmine\r\nb@x.test\t\r\n";
    folder.Write("WhiteList.txt", listed);

    HANDLE held = CreateFileW((folder.Native() / "WhiteList.txt").wstring().c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    LoadLiveLists(nullptr);
    g_whiteList.AddOrUpdate("new@y.test", "");
    const bool savedWhileHeld = SaveLiveWhiteList();
    CloseHandle(held);

    EXPECT_FALSE(savedWhileHeld);
    EXPECT_EQ(folder.Read("WhiteList.txt"), listed);
    const std::string log = folder.Read("Tolvane.log");
    EXPECT_NE(log.find("ReadFile(): LastError: [" + std::to_string(ERROR_SHARING_VIOLATION) + "]."), std::string::npos)
        << log;
    EXPECT_TRUE(SaveLiveWhiteList());
    EXPECT_EQ(folder.Read("WhiteList.txt"), listed + "new@y.test\t\r\n");

    g_whiteList.Clear();
    Logger::Instance().Configure("ERROR", "", "");
}

}  // namespace
