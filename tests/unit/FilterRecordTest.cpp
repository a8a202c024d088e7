// The filter's record of the process, kept in the work folder: notes reach
// the file only when saved, a damaged file is set aside (and never saved over
// when it cannot be), the record off keeps nothing, and a file that could not
// be read keeps its counts.
#include "RecordFixtures.h"

#include "LoadMessage.h"
#include "Paths.h"
#include "config/Settings.h"
#include "filter/IncomingFilter.h"
#include "log/Logger.h"
#include "platform/Clock.h"
#include "platform/FileFaults.h"
#include "platform/Module.h"
#include "resources/ResourceIds.h"
#include "record/FilterRecord.h"
#include "record/RecordData.h"
#include "record/RecordFile.h"
#include "record/RecordSummary.h"

#include "support/GlobalScopes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace record;
using testing_support::kDay;

}  // namespace

// The record of the process, kept in the work folder.
class FilterRecordStore : public ::testing::Test {
protected:
    void SetUp() override {
        g_kestroProfile.SetDefaults();
        g_workFolder = folder.Core();
        Logger::Instance().Configure("ERROR", folder.Core(), folder.Core("Tolvane.log"));
        platform::detail::SetLocalTimeForTests(platform::LocalTime{2026, 12, 1, 9, 30, 5});
    }
    void TearDown() override {
        detail::ResetFilterRecordForTests();
        platform::detail::SetRenameHookForTests(nullptr);
        platform::detail::SetReadFailuresForTests("", 0, 0);
        platform::detail::SetLocalTimeForTests(std::nullopt);
        Logger::Instance().Configure("ERROR", "", "");
    }

    static record::Verdict ByBsfilter(int rc) {
        IncomingDecision decision;
        decision.decidedBy = rc == 0 ? DecidedBy::Bsfilter : DecidedBy::NoRule;
        decision.bsfilterAsked = true;
        decision.bsfilterVerdict = rc == 0 ? bsfilter::Verdict::Spam : rc == 1 ? bsfilter::Verdict::Clean
                                                                              : bsfilter::Verdict::Failed;
        return RecordVerdictOf(decision);
    }

    testing_support::TempFolder folder;

private:
    testing_support::GlobalScope<KestroProfile> m_profile{g_kestroProfile};
    testing_support::PathTableScope m_paths;
};

TEST_F(FilterRecordStore, NotesReachTheFileOnlyWhenSaved) {
    LoadFilterRecord();
    NoteIncoming("Message-Id: <1@x>\r\n\r\n", ByBsfilter(0));
    EXPECT_FALSE(std::filesystem::exists(folder.Native() / kRecordFileName));
    EXPECT_TRUE(SaveFilterRecord());
    const std::string saved = folder.Read(kRecordFileName);
    EXPECT_NE(saved.find("day\t20261201\tbsfilterSpam=1\r\n"), std::string::npos) << saved;
    // Nothing changed: the file is not written again.
    folder.Write(kRecordFileName, "left alone");
    EXPECT_TRUE(SaveFilterRecord());
    EXPECT_EQ(folder.Read(kRecordFileName), "left alone");
}

TEST_F(FilterRecordStore, ADamagedFileIsSetAsideAndTheRecordStartsAnew) {
    const std::string damaged = "TolvaneRecord\t1\r\nbegun\t20261101\r\nday\t2026";
    folder.Write(kRecordFileName, damaged);
    LoadFilterRecord();
    EXPECT_EQ(folder.Read("TolvaneRecord_damaged_20261201_093005.txt"), damaged);
    EXPECT_FALSE(std::filesystem::exists(folder.Native() / kRecordFileName));
    const std::string log = folder.Read("Tolvane.log");
    EXPECT_NE(log.find("LoadFilterRecord(): damaged: ["), std::string::npos) << log;
    EXPECT_NE(log.find("LoadFilterRecord(): set aside: ["), std::string::npos) << log;

    NoteIncoming("Message-Id: <1@x>\r\n\r\n", ByBsfilter(1));
    EXPECT_TRUE(SaveFilterRecord());
    const std::optional<RecordData> fresh = ParseRecord(folder.Read(kRecordFileName));
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->Begun(), kDay);
    EXPECT_EQ(fresh->Days().at(kDay).bsfilterClean, 1);
}

TEST_F(FilterRecordStore, OffKeepsNothingReadsNothingAndShowsNothing) {
    const std::string old = "not even a record";
    folder.Write(kRecordFileName, old);
    g_kestroProfile.SetKeepFilterRecord(false);
    LoadFilterRecord();
    const std::string message = "Message-Id: <1@x>\r\n\r\n";
    NoteIncoming(message.c_str(), ByBsfilter(0));
    NoteTaught(message, bsfilter::Lesson::AddClean);
    EXPECT_TRUE(SaveFilterRecord());
    EXPECT_EQ(folder.Read(kRecordFileName), old);
    EXPECT_EQ(FilterRecordSummaryText(), "");
    EXPECT_EQ(ArrivalLine(message), "");
}

TEST_F(FilterRecordStore, ADamagedFileThatCannotBeSetAsideIsNeverSavedOver) {
    const std::string damaged = "not a record";
    folder.Write(kRecordFileName, damaged);
    platform::detail::SetRenameHookForTests([](const std::string&, const std::string&) -> unsigned long { return 5; });
    LoadFilterRecord();
    NoteIncoming("Message-Id: <1@x>\r\n\r\n", ByBsfilter(0));
    EXPECT_FALSE(SaveFilterRecord());
    EXPECT_EQ(folder.Read(kRecordFileName), damaged);
    EXPECT_NE(folder.Read("Tolvane.log").find("not set aside, not saved over: ["), std::string::npos);

    // Once it can be moved, the next save sets it aside and writes what was noted meanwhile.
    platform::detail::SetRenameHookForTests(nullptr);
    EXPECT_TRUE(SaveFilterRecord());
    EXPECT_EQ(folder.Read("TolvaneRecord_damaged_20261201_093005.txt"), damaged);
    EXPECT_NE(folder.Read(kRecordFileName).find("bsfilterSpam=1"), std::string::npos);
}

// A file that is there but cannot be read (held by another program at
// start-up) is no damaged file: it stays where it is, nothing is written over
// it, the status says so, and once it can be read what was noted meanwhile
// is added to its counts.
TEST_F(FilterRecordStore, AFileThatCouldNotBeReadKeepsItsCountsAndGainsWhatCameMeanwhile) {
    testing_support::ModuleScope modules;
    g_ownModule = g_resourceModule = platform::MainProgramModule();
    const std::string months = "TolvaneRecord\t1\r\nbegun\t20260601\r\nearlier\r\n"
                               "day\t20261130\tbsfilterSpam=500\twhiteList=200\r\n"
                               "verdict\t0000000000000005\t20261130\tS\t0\r\n";
    folder.Write(kRecordFileName, months);
    // Start-up, the first save and the status fail; the next save reads it.
    platform::detail::SetReadFailuresForTests(folder.Core(kRecordFileName), 32, 3);
    LoadFilterRecord();
    const std::string log = folder.Read("Tolvane.log");
    EXPECT_NE(log.find("LoadFilterRecord(): ReadFile(): LastError: [32]."), std::string::npos) << log;
    EXPECT_EQ(log.find("damaged"), std::string::npos) << log;
    EXPECT_EQ(folder.Read(kRecordFileName), months);

    NoteIncoming("Message-Id: <1@x>\r\n\r\n", ByBsfilter(0));
    EXPECT_FALSE(SaveFilterRecord());
    EXPECT_EQ(folder.Read(kRecordFileName), months);
    EXPECT_NE(folder.Read("Tolvane.log").find("not saved over a record not read: ["), std::string::npos);
    const std::string unread = LoadMessage(IDS_RECORD_UNREAD, folder.Core(kRecordFileName).c_str());
    EXPECT_NE(FilterRecordSummaryText().find(unread), std::string::npos);

    EXPECT_TRUE(SaveFilterRecord());
    const std::optional<RecordData> saved = ParseRecord(folder.Read(kRecordFileName));
    ASSERT_TRUE(saved) << folder.Read(kRecordFileName);
    EXPECT_EQ(saved->Begun(), DayFromCivil({2026, 6, 1}));
    EXPECT_EQ(saved->Days().at(kDay - 1).bsfilterSpam, 500);
    EXPECT_EQ(saved->Days().at(kDay - 1).whiteList, 200);
    EXPECT_EQ(saved->Days().at(kDay).bsfilterSpam, 1);
    EXPECT_EQ(saved->Journal().size(), 2u);
    EXPECT_EQ(FilterRecordSummaryText().find(unread), std::string::npos);
    for (const auto& entry : std::filesystem::directory_iterator(folder.Native())) {
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos);
    }
}
