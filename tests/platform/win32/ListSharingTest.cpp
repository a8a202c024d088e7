// The white list's file, and the filter's record, held open without sharing
// by another program at start-up: neither is read, nothing is saved over
// either until it can be read, and what changed meanwhile is then added to
// what it holds.
#include "Paths.h"
#include "config/Settings.h"
#include "lists/LiveLists.h"
#include "lists/WhiteList.h"
#include "log/Logger.h"
#include "platform/Clock.h"
#include "record/FilterRecord.h"
#include "record/RecordData.h"
#include "record/RecordFile.h"
#include "support/GlobalScopes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

namespace {

using testing_support::TempFolder;

TEST(ListSharing, AFileHeldOpenIsNotWrittenOver) {
    testing_support::PathTableScope paths;
    TempFolder folder;
    Logger::Instance().Configure("ERROR", folder.Core(), folder.Core("Tolvane.log"));
    // LoadLiveLists loads all three lists, so each path is set to the temporary folder; only the
    // white list has a file there.
    g_whiteListFile = folder.Core("WhiteList.txt");
    g_ngWordListFile = folder.Core("NgWordList.txt");
    g_okWordListFile = folder.Core("OkWordList.txt");
    const std::string listed = "a@x.test\tmine\r\nb@x.test\t\r\n";
    folder.Write("WhiteList.txt", listed);

    // A share mode of 0 makes each further open of the file fail with ERROR_SHARING_VIOLATION
    // until the handle is closed, even from this same process.
    HANDLE held = CreateFileW((folder.Native() / "WhiteList.txt").wstring().c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    LoadLiveLists(nullptr);
    // The change is made to a list whose file has not been read; saving it now would replace both
    // listed entries with this one.
    g_whiteList.AddOrUpdate("new@y.test", "");
    const bool savedWhileHeld = SaveLiveWhiteList();
    // The handle is closed before anything is checked, because folder.Read below could not open
    // the file either while it is held.
    CloseHandle(held);

    EXPECT_FALSE(savedWhileHeld);
    EXPECT_EQ(folder.Read("WhiteList.txt"), listed);
    const std::string log = folder.Read("Tolvane.log");
    EXPECT_NE(log.find("ReadFile(): LastError: [" + std::to_string(ERROR_SHARING_VIOLATION) + "]."), std::string::npos)
        << log;
    // The same save succeeds once the file can be read, with no new load before it: the two old
    // lines are kept and the new address follows them.
    EXPECT_TRUE(SaveLiveWhiteList());
    EXPECT_EQ(folder.Read("WhiteList.txt"), listed + "new@y.test\t\r\n");

    // The list is global and would otherwise carry its entries into the next test.
    g_whiteList.Clear();
    Logger::Instance().Configure("ERROR", "", "");
}

// Held without sharing while the plug-in starts, then let go: the white list
// is read again at its next use and white-lists its sender, and the record
// file is neither set aside nor written over, then keeps its counts.
TEST(ListSharing, FilesHeldAtStartUpAreUsedOnceReleased) {
    testing_support::PathTableScope paths;
    testing_support::GlobalScope<KestroProfile> profile{g_kestroProfile};
    TempFolder folder;
    Logger::Instance().Configure("ERROR", folder.Core(), folder.Core("Tolvane.log"));
    // The fixed day differs from the one in the record file, so the message noted below gets a day
    // entry of its own.
    platform::detail::SetLocalTimeForTests(platform::LocalTime{2026, 12, 1, 9, 30, 5});
    g_workFolder = folder.Core();
    g_whiteListFile = folder.Core("WhiteList.txt");
    g_ngWordListFile = folder.Core("NgWordList.txt");
    g_okWordListFile = folder.Core("OkWordList.txt");
    g_kestroProfile.SetDefaults();
    folder.Write("WhiteList.txt", "friend@x.test\tMy friend\r\n");
    // A record with a past worth losing: 500 spam messages counted on 30 November 2026. Fields are
    // separated by tabs and lines end in CR LF.
    const std::string months = "TolvaneRecord\t1\r\nbegun\t20260601\r\nearlier\r\nday\t20261130\tbsfilterSpam=500\r\n";
    folder.Write(record::kRecordFileName, months);

    std::vector<HANDLE> held;
    for (const char* name : {"WhiteList.txt", record::kRecordFileName}) {
        held.push_back(CreateFileW((folder.Native() / name).wstring().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_NE(held.back(), INVALID_HANDLE_VALUE) << name;
    }
    LoadLiveLists(nullptr);
    record::LoadFilterRecord();
    // The address is in the file, but the file was not read, so the sender is not recognised yet.
    EXPECT_FALSE(g_whiteList.IsWhiteListed("friend@x.test"));
    // This count exists only in memory while the record file is held, and must survive the refused
    // save that follows.
    record::NoteIncoming("Message-Id: <1@x>\r\n\r\n", record::Verdict::BsfilterSpam);
    EXPECT_FALSE(record::SaveFilterRecord());
    for (HANDLE h : held) CloseHandle(h);
    const std::string log = folder.Read("Tolvane.log");
    EXPECT_NE(log.find("LoadFilterRecord(): ReadFile(): LastError: [" + std::to_string(ERROR_SHARING_VIOLATION) + "]."),
              std::string::npos)
        << log;
    EXPECT_EQ(folder.Read(record::kRecordFileName), months);

    // The white list is read again here without a full LoadLiveLists. The record gets no second
    // LoadFilterRecord either; its old counts must still be there after the save below.
    ReadUnreadLiveLists(ReadAgain::Spaced);
    EXPECT_TRUE(g_whiteList.IsWhiteListed("friend@x.test"));
    EXPECT_TRUE(record::SaveFilterRecord());
    const std::optional<record::RecordData> saved = record::ParseRecord(folder.Read(record::kRecordFileName));
    ASSERT_TRUE(saved);
    // Old and new counts stand side by side: 500 from the file on 30 November and 1 from memory on
    // 1 December. A lost day would make at() throw and fail the test.
    EXPECT_EQ(saved->Days().at(record::DayFromCivil({2026, 11, 30})).bsfilterSpam, 500);
    EXPECT_EQ(saved->Days().at(record::DayFromCivil({2026, 12, 1})).bsfilterSpam, 1);
    // A file that could not be opened must not be taken for a damaged one, which would be set
    // aside under a name containing "damaged".
    for (const auto& entry : std::filesystem::directory_iterator(folder.Native())) {
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos);
    }

    record::detail::ResetFilterRecordForTests();
    platform::detail::SetLocalTimeForTests(std::nullopt);
    // Loading an empty file empties the global white list for later tests. This has to happen
    // while the paths still lead into the temporary folder.
    folder.Write("WhiteList.txt", "");
    LoadLiveLists(nullptr);
    Logger::Instance().Configure("ERROR", "", "");
}

}  // namespace
