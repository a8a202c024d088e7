// The filter's record over several days with Debian's bsfilter, the day set
// through the platform's clock: messages received and decided by each rule,
// a false positive and a missed spam corrected by teaching, the figures the
// status box shows and the one-message test's line on arrival, the file
// across a restart, a damaged file, and a full disk while it is written.
#include "LoadMessage.h"
#include "Paths.h"
#include "bsfilter/Bsfilter.h"
#include "commands/LearnCommands.h"
#include "commands/SpamCommands.h"
#include "config/Settings.h"
#include "filter/IncomingFilter.h"
#include "lists/WhiteList.h"
#include "lists/WordList.h"
#include "log/Logger.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/posix/WriteHook.h"
#include "record/FilterRecord.h"
#include "record/RecordSummary.h"
#include "resources/ResourceIds.h"
#include "support/DebianBsfilter.h"
#include "unit/CommandTestFixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using testing_support::FakeHost;
using testing_support::GlobalScope;

const fs::path kMail = fs::path(__FILE__).parent_path().parent_path().parent_path() / "fixtures" / "mail";

std::string ReadMessage(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Fails every write of the record's temporary file as on a full disk.
ssize_t FullDiskForTheRecord(int fd, const void* data, std::size_t size) {
    char target[4096];
    const ssize_t length = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
    if (length > 0 && std::string(target, static_cast<std::size_t>(length)).find("TolvaneRecord.txt.tmp") !=
                          std::string::npos) {
        errno = ENOSPC;
        return -1;
    }
    return write(fd, data, size);
}

class FilterRecordReal : public testing_support::CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        if (!testing_support::DebianBsfilterInstalled()) GTEST_SKIP() << "bsfilter is not installed";
        fs::create_directories(folder.Native() / "work");
        g_workFolder = folder.Core("work");
        ASSERT_NO_FATAL_FAILURE(testing_support::UseDebianBsfilter(folder));
        for (const char* kind : {"spam", "clean"}) {
            const std::string option = std::string("--add-") + kind;
            for (const fs::directory_entry& entry : fs::directory_iterator(kMail / kind)) {
                const std::string message = ReadMessage(entry.path());
                std::string output;
                ASSERT_EQ(ExecBsfilter(message.data(), message.size(), &output, "%s", option.c_str()), 0);
            }
        }
        std::string output;
        ASSERT_EQ(ExecBsfilter(nullptr, 0, &output, "--update"), 0) << output;

        g_whiteList.AddOrUpdate("friend@friends.test", "");
        g_okWordList.AddOrUpdate("[Order", WordTargetSubject, false, false);
        g_ngWordList.AddOrUpdate("bitcoin", WordTargetAll, false, false);
        g_okWordProfile.SetUsed(true);
        g_ngWordProfile.SetUsed(true);
        Logger::Instance().Configure("ERROR", g_workFolder, folder.Core("work\\Tolvane.log"));
        // The host's memory for the filter's answer; the fake host's table is put back at the end.
        g_host.Alloc = [](unsigned size) -> void* { return std::malloc(size); };
        g_action = 0;
        On(2026, 12, 1);
        record::LoadFilterRecord();
    }

    void TearDown() override {
        platform::detail::SetWriteCallForTests(nullptr);
        record::detail::ResetFilterRecordForTests();
        platform::detail::SetLocalTimeForTests(std::nullopt);
        Logger::Instance().Configure("ERROR", "", "");
        CommandTest::TearDown();
    }

    static void On(int year, int month, int day) {
        platform::detail::SetLocalTimeForTests(platform::LocalTime{year, month, day, 10, 0, 0});
    }

    /// The filter's call for a message of the inbox fixtures; its result.
    static int Receive(const std::string& message) {
        int action = -1;
        char* param = nullptr;
        const int result = JudgeIncomingMessage(message.c_str(), "Main.mb\\", &action, &param);
        std::free(param);
        return result;
    }
    static int ReceiveFixture(const std::string& name) { return Receive(ReadMessage(kMail / "inbox" / name)); }

    /// Teaches one inbox fixture through the command, as the user would.
    void Teach(void (*command)(void*, std::intptr_t), const std::string& name) {
        host.ClearSelection();
        host.Select(ReadMessage(kMail / "inbox" / name));
        Script({ui::Answer::Ok, ui::Answer::Ok});
        command(FakeHost::MainWindow(), 0);
    }

    std::string RecordFile() const { return folder.Read("work/TolvaneRecord.txt"); }

    static std::string Period(unsigned heading, int judged, int bsfilterSpam, int ngWord, int whiteList, int okWord,
                              int bsfilterClean, int notJudged, int falsePositives, int missedSpam,
                              const char* accuracy, int bsfilterFalsePositives, int bsfilterMissedSpam) {
        return "\r\n" + LoadMessage(heading, judged) + "\r\n" +
               LoadMessage(IDS_RECORD_SPAM_CAUGHT, bsfilterSpam + ngWord, bsfilterSpam, ngWord) + "\r\n" +
               LoadMessage(IDS_RECORD_LET_THROUGH, whiteList + okWord + bsfilterClean + notJudged, whiteList, okWord,
                           bsfilterClean, notJudged) +
               "\r\n" + LoadMessage(IDS_RECORD_CORRECTIONS, falsePositives, missedSpam) + "\r\n" +
               LoadMessage(IDS_RECORD_ACCURACY, accuracy, bsfilterSpam + bsfilterClean, bsfilterFalsePositives,
                           bsfilterMissedSpam);
    }

    static std::string Heading() { return LoadMessage(IDS_RECORD_HEADING, record::DateText(record::DayFromCivil({2026, 12, 1})).c_str()); }

private:
    GlobalScope<ExecBsfilterScriptProfile> m_script{g_execBsfilterScriptProfile};
    GlobalScope<NgWordProfile> m_ng{g_ngWordProfile};
    GlobalScope<OkWordProfile> m_ok{g_okWordProfile};
};

TEST_F(FilterRecordReal, DaysOfMailCorrectionsAndTheSummary) {
    // Day one: one message for each rule that lets mail through, and a spam.
    for (const char* name : {"01-friend-spammy.eml", "03-ok-word.eml", "04-spam-en.eml", "06-clean-en.eml"}) {
        ReceiveFixture(name);
    }
    // Day two: an NG word, a spam and a clean one, one whose bsfilter run fails.
    On(2026, 12, 2);
    for (const char* name : {"08-ng-word.eml", "05-spam-ja.eml", "07-clean-ja.eml"}) ReceiveFixture(name);
    g_bsfilterScript = folder.Core("failing-bsfilter");
    folder.Write("failing-bsfilter", "exit 3\n");
    Receive("Message-Id: <unjudged@x.test>\r\nFrom: a@b.test\r\nSubject: hello\r\n\r\nhi\r\n");
    // With no bsfilter at all the message passes unjudged, and is counted so.
    g_bsfilterScript = folder.Core("missing-bsfilter");
    Receive("Message-Id: <unavailable@x.test>\r\nFrom: a@b.test\r\nSubject: hello\r\n\r\nhi\r\n");
    g_bsfilterScript = folder.Core("Tolvane\\bsfilter");
    // Noting never writes: the filter's call leaves the disk alone.
    EXPECT_FALSE(fs::exists(folder.Native() / "work" / "TolvaneRecord.txt"));

    // Day three: the spam of day one was not, the clean one was; the end of
    // each command writes the record.
    On(2026, 12, 3);
    Teach(OnAddClean, "04-spam-en.eml");
    EXPECT_NE(RecordFile().find("falsePositives=1"), std::string::npos) << RecordFile();
    Teach(OnAddSpam, "06-clean-en.eml");
    EXPECT_NE(RecordFile().find("missedSpam=1"), std::string::npos) << RecordFile();

    // bsfilter decided four of the nine and got two wrong; the lists and the failed runs are not its.
    const std::string dayThree = Heading() +
                                 Period(IDS_RECORD_LAST_DAYS, 9, 2, 1, 1, 1, 2, 2, 1, 1, "50.0%", 1, 1) +
                                 Period(IDS_RECORD_SINCE_BEGUN, 9, 2, 1, 1, 1, 2, 2, 1, 1, "50.0%", 1, 1) + "\r\n" +
                                 LoadMessage(IDS_RECORD_CORRECTED_ONLY);
    EXPECT_EQ(record::FilterRecordSummaryText(), dayThree);

    // The status box: bsfilter's status as before, the record after it.
    Script({ui::Answer::Ok});
    OnShowDbStatus(FakeHost::MainWindow(), 0);
    ASSERT_EQ(userInterface->MessageBoxes().size(), 1u);
    const std::string box = userInterface->MessageBoxes()[0].text;
    EXPECT_EQ(box.rfind(LoadMessage(IDS_DB_STATUS_RESULT) + "\r\n\r\ndb ", 0), 0u) << box;
    ASSERT_GE(box.size(), dayThree.size() + 4);
    EXPECT_EQ(box.substr(box.size() - dayThree.size() - 4), "\r\n\r\n" + dayThree) << box;

    // A restart reads it all back; the one-message test tells how a message fared on arrival.
    ASSERT_TRUE(record::SaveFilterRecord());
    record::detail::ResetFilterRecordForTests();
    record::LoadFilterRecord();
    EXPECT_EQ(record::FilterRecordSummaryText(), dayThree);
    const std::string dayOne = record::DateText(record::DayFromCivil({2026, 12, 1}));
    const std::string dayTwo = record::DateText(record::DayFromCivil({2026, 12, 2}));
    struct Arrival {
        const char* name;
        std::string line;
    };
    const Arrival arrivals[] = {
        {"04-spam-en.eml", LoadMessage(IDS_RECORD_ARRIVAL_CORRECTED, dayOne.c_str(),
                                       LoadMessage(IDS_RECORD_VERDICT_BSFILTER_SPAM).c_str())},
        {"03-ok-word.eml", LoadMessage(IDS_RECORD_ARRIVAL, dayOne.c_str(), LoadMessage(IDS_RECORD_VERDICT_OK_WORD).c_str())},
        {"08-ng-word.eml", LoadMessage(IDS_RECORD_ARRIVAL, dayTwo.c_str(), LoadMessage(IDS_RECORD_VERDICT_NG_WORD).c_str())},
    };
    for (const Arrival& a : arrivals) {
        host.ClearSelection();
        host.Select(ReadMessage(kMail / "inbox" / a.name));
        Script({ui::Answer::Ok});
        OnJudgeOneMail(FakeHost::MainWindow(), 0);
        ASSERT_EQ(userInterface->MessageBoxes().size(), 1u) << a.name;
        const std::string report = userInterface->MessageBoxes()[0].text;
        const std::string tail = "\r\n" + a.line + "\r\n";
        ASSERT_GE(report.size(), tail.size()) << a.name;
        EXPECT_EQ(report.substr(report.size() - tail.size()), tail) << a.name << "\n" << report;
    }
    // A message the journal does not know adds nothing to the report.
    auto report = [&](const std::string& message) {
        host.ClearSelection();
        host.Select(message);
        Script({ui::Answer::Ok});
        OnJudgeOneMail(FakeHost::MainWindow(), 0);
        return userInterface->MessageBoxes()[0].text;
    };
    const std::string unknown = "Message-Id: <never@x.test>\r\nSubject: new\r\n\r\nhi\r\n";
    const std::string withRecord = report(unknown);
    record::detail::ResetFilterRecordForTests();
    EXPECT_EQ(withRecord, report(unknown));
    record::LoadFilterRecord();

    // Six weeks on: the first days have left the last 30, not the record.
    On(2027, 1, 12);
    Receive(ReadMessage(kMail / "spam" / "spam-en-1.eml"));
    Receive(ReadMessage(kMail / "clean" / "clean-en-1.eml"));
    EXPECT_EQ(record::FilterRecordSummaryText(),
              Heading() + Period(IDS_RECORD_LAST_DAYS, 2, 1, 0, 0, 0, 1, 0, 0, 0, "100.0%", 0, 0) +
                  Period(IDS_RECORD_SINCE_BEGUN, 11, 3, 1, 1, 1, 3, 2, 1, 1, "66.6%", 1, 1) + "\r\n" +
                  LoadMessage(IDS_RECORD_CORRECTED_ONLY));
}

TEST_F(FilterRecordReal, ADamagedFileIsSetAsideAndFilteringGoesOn) {
    const std::string spam = ReadMessage(kMail / "inbox" / "04-spam-en.eml");
    const int verdict = Receive(spam);
    ASSERT_TRUE(record::SaveFilterRecord());

    const std::string damaged = RecordFile().substr(0, RecordFile().size() - 7);
    folder.Write("work/TolvaneRecord.txt", damaged);
    record::detail::ResetFilterRecordForTests();
    On(2026, 12, 5);
    record::LoadFilterRecord();
    EXPECT_EQ(folder.Read("work/TolvaneRecord_damaged_20261205_100000.txt"), damaged);
    EXPECT_NE(folder.Read("work/Tolvane.log").find("damaged: ["), std::string::npos);

    EXPECT_EQ(Receive(spam), verdict);
    EXPECT_EQ(record::FilterRecordSummaryText().rfind(LoadMessage(IDS_RECORD_HEADING,
                  record::DateText(record::DayFromCivil({2026, 12, 5})).c_str()), 0), 0u);
    ASSERT_TRUE(record::SaveFilterRecord());
    EXPECT_NE(RecordFile().find("day\t20261205\tbsfilterSpam=1\r\n"), std::string::npos) << RecordFile();
}

TEST_F(FilterRecordReal, AFullDiskWhileWritingLeavesTheOldFile) {
    ReceiveFixture("04-spam-en.eml");
    ASSERT_TRUE(record::SaveFilterRecord());
    const std::string old = RecordFile();

    ReceiveFixture("06-clean-en.eml");
    platform::detail::SetWriteCallForTests(FullDiskForTheRecord);
    EXPECT_FALSE(record::SaveFilterRecord());
    EXPECT_EQ(RecordFile(), old);
    EXPECT_FALSE(fs::exists(folder.Native() / "work" / "TolvaneRecord.txt.tmp"));
    EXPECT_NE(folder.Read("work/Tolvane.log").find("SaveFilterRecord(): not saved: ["), std::string::npos);

    // The next chance writes what the failed one could not.
    platform::detail::SetWriteCallForTests(nullptr);
    EXPECT_TRUE(record::SaveFilterRecord());
    EXPECT_NE(RecordFile().find("bsfilterClean=1"), std::string::npos) << RecordFile();
}

}  // namespace
