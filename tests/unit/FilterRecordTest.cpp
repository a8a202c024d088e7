// The filter's record in memory and in its file: what a message is known by,
// how teaching turns into corrections, the bounds of the journal and of the
// days kept, the file's text and what a damaged one is.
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
#include "record/MessageKey.h"
#include "record/RecordData.h"
#include "record/RecordFile.h"
#include "record/RecordSummary.h"
#include "resources/ResourceIds.h"

#include "support/GlobalScopes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace record;

const Day kDay = DayFromCivil({2026, 12, 1});

std::uint64_t Key(const std::string& message) { return MessageKey(message, "X-Tolvane"); }

TEST(MessageKey, SameMessageSameKeyWhateverTheFilterAddedOrTheLineEnds) {
    struct Case {
        const char* name;
        std::string a, b;
        bool same;
    };
    const std::string plain = "From: a@x.test\r\nSubject: hi\r\n\r\nbody\r\n";
    const Case cases[] = {
        {"Message-Id decides, not the rest", "Message-Id: <1@x>\r\nSubject: a\r\n\r\none\r\n",
         "Subject: b\r\nMessage-ID: <1@x>\r\n\r\ntwo\r\n", true},
        {"a folded Message-Id is the same id", "Message-Id: <1@x>\r\n\r\n", "Message-Id:\r\n <1@x>\r\n\r\n", true},
        {"other ids differ", "Message-Id: <1@x>\r\n\r\n", "Message-Id: <2@x>\r\n\r\n", false},
        {"without an id, the spam header is left out, folded too", plain,
         "X-Tolvane: spam\r\n more\r\nFrom: a@x.test\r\nSubject: hi\r\n\r\nbody\r\n", true},
        {"without an id, its name in any case", plain, "x-tolvane: spam\r\n" + plain, true},
        {"without an id, LF alone as CR LF", plain, "From: a@x.test\nSubject: hi\n\nbody\n", true},
        {"without an id, the body does not count", plain, "From: a@x.test\r\nSubject: hi\r\n\r\nother\r\n", true},
        {"without an id, another header differs", plain, "From: a@x.test\r\nSubject: ho\r\n\r\nbody\r\n", false},
        {"a field that only starts like the spam header counts", plain, "X-Tolvane-Other: 1\r\n" + plain, false},
        {"a blank id is no id: two such messages differ", "Message-Id:  \r\n" + plain,
         "Message-Id:  \r\nFrom: b@x.test\r\n\r\nbody\r\n", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Key(c.a) == Key(c.b), c.same) << c.name;
}

TEST(RecordData, TeachingTheOppositeCountsOneCorrectionOnTheDayOfArrival) {
    struct Case {
        const char* name;
        Verdict verdict;
        std::vector<Teaching> teachings;
        std::int64_t falsePositives, missedSpam;
        bool corrected;
    };
    const Case cases[] = {
        {"spam taught clean", Verdict::BsfilterSpam, {Teaching::Clean}, 1, 0, true},
        {"NG word taught clean, twice", Verdict::NgWord, {Teaching::Clean, Teaching::Clean}, 1, 0, true},
        {"spam taught clean, then taken back", Verdict::BsfilterSpam, {Teaching::Clean, Teaching::TakeBackClean}, 0,
         0, false},
        {"spam taught spam agrees", Verdict::BsfilterSpam, {Teaching::Spam}, 0, 0, false},
        {"let through by bsfilter, taught spam", Verdict::BsfilterClean, {Teaching::Spam}, 0, 1, true},
        {"white list, taught spam", Verdict::WhiteList, {Teaching::Spam}, 0, 1, true},
        {"not judged, taught spam, taken back, taught again", Verdict::NotJudged,
         {Teaching::Spam, Teaching::TakeBackSpam, Teaching::Spam}, 0, 1, true},
        {"let through, taking back spam never taught", Verdict::OkWord, {Teaching::TakeBackSpam}, 0, 0, false},
    };
    for (const Case& c : cases) {
        RecordData data(kDay);
        data.NoteIncoming(kDay, 7, c.verdict);
        for (Teaching t : c.teachings) data.NoteTaught(kDay + 3, 7, t);
        const DayCounts& arrival = data.Days().at(kDay);
        EXPECT_EQ(arrival.falsePositives, c.falsePositives) << c.name;
        EXPECT_EQ(arrival.missedSpam, c.missedSpam) << c.name;
        EXPECT_EQ(data.Find(7)->corrected, c.corrected) << c.name;
        // What was taught is counted on the day it was taught.
        const DayCounts& taught = data.Days().at(kDay + 3);
        EXPECT_EQ(taught.taughtSpam + taught.taughtClean + taught.takenBack,
                  static_cast<std::int64_t>(c.teachings.size()))
            << c.name;
        EXPECT_EQ(taught.falsePositives + taught.missedSpam, 0) << c.name;
    }
}

TEST(RecordData, TeachingAMessageTheJournalDoesNotKnowCorrectsNothing) {
    RecordData data(kDay);
    data.NoteIncoming(kDay, 1, Verdict::BsfilterSpam);
    data.NoteTaught(kDay, 2, Teaching::Clean);
    EXPECT_EQ(data.Days().at(kDay).taughtClean, 1);
    EXPECT_EQ(data.Days().at(kDay).falsePositives, 0);
}

TEST(RecordData, TheJournalKeepsTheLatestVerdictsOnly) {
    RecordData data(kDay);
    const std::uint64_t count = RecordData::kJournalEntries;
    for (std::uint64_t key = 1; key <= count; ++key) data.NoteIncoming(kDay, key, Verdict::BsfilterClean);
    // Seen again: the newest, with its new verdict; then one more pushes out the oldest.
    data.NoteIncoming(kDay + 1, 1, Verdict::NgWord);
    data.NoteIncoming(kDay + 1, count + 1, Verdict::BsfilterSpam);
    EXPECT_EQ(data.Journal().size(), count);
    EXPECT_EQ(data.Find(2), nullptr);
    ASSERT_NE(data.Find(1), nullptr);
    EXPECT_EQ(data.Find(1)->verdict, Verdict::NgWord);
    EXPECT_EQ(data.Find(1)->day, kDay + 1);
    EXPECT_NE(data.Find(3), nullptr);
    EXPECT_EQ(data.Journal().back().key, count + 1);
    // Every message is counted, whatever the journal dropped.
    EXPECT_EQ(data.Days().at(kDay).Judged() + data.Days().at(kDay + 1).Judged(),
              static_cast<std::int64_t>(count) + 2);
}

TEST(RecordData, DaysPastTheLimitGoIntoTheTotalsAndAreNotInTheLastThirtyDays) {
    RecordData data(kDay);
    data.NoteIncoming(kDay, 1, Verdict::BsfilterSpam);
    data.NoteIncoming(kDay + 1, 2, Verdict::WhiteList);
    const Day today = kDay + RecordData::kDaysKept;  // kDay is one day too old now
    data.NoteIncoming(today, 3, Verdict::OkWord);
    data.DropOldDays(today);
    EXPECT_EQ(data.Days().size(), 2u);
    EXPECT_EQ(data.Days().begin()->first, kDay + 1);
    EXPECT_EQ(data.Earlier().bsfilterSpam, 1);
    // A correction of a verdict whose day is gone lands in the totals.
    data.NoteTaught(today, 1, Teaching::Clean);
    EXPECT_EQ(data.Earlier().falsePositives, 1);

    const RecordSummary summary = Summarize(data, today);
    EXPECT_EQ(summary.begun, kDay);
    EXPECT_EQ(summary.sinceBegun.Judged(), 3);
    EXPECT_EQ(summary.sinceBegun.falsePositives, 1);
    EXPECT_EQ(summary.lastDays.Judged(), 1);
    EXPECT_EQ(summary.lastDays.okWord, 1);
    // The 30 days end today and include it.
    EXPECT_EQ(Summarize(data, kDay + 1 + kSummaryDays - 1).lastDays.Judged(), 1);
    EXPECT_EQ(Summarize(data, kDay + 1 + kSummaryDays).lastDays.Judged(), 0);
}

TEST(RecordSummary, AccuracyIsBsfilterJudgedLessItsCorrectionsOverItsJudgedRoundedDown) {
    struct Case {
        std::int64_t judged, falsePositives, missedSpam;
        std::optional<std::int64_t> perMille;
    };
    const Case cases[] = {
        {0, 0, 0, std::nullopt}, {4, 0, 0, 1000}, {4, 1, 0, 750}, {3, 0, 1, 666}, {1000, 0, 1, 999}, {2, 2, 1, 0},
    };
    for (const Case& c : cases) {
        DayCounts counts;
        counts.bsfilterSpam = c.judged / 2;
        counts.bsfilterClean = c.judged - c.judged / 2;
        counts.bsfilterFalsePositives = c.falsePositives;
        counts.bsfilterMissedSpam = c.missedSpam;
        // What the lists decided and the failed runs, and their corrections, are not bsfilter's.
        counts.whiteList = 50;
        counts.okWord = 5;
        counts.ngWord = 7;
        counts.notJudged = 9;
        counts.falsePositives = c.falsePositives + 3;
        counts.missedSpam = c.missedSpam + 4;
        EXPECT_EQ(AccuracyPerMille(counts), c.perMille) << c.judged << " " << c.falsePositives << " " << c.missedSpam;
    }
}

TEST(RecordSummary, AWhiteListedMessageTrashedByJudgeAndProcessLeavesNoPerfectScoreOnceCorrected) {
    RecordData data(kDay);
    data.NoteIncoming(kDay, 1, Verdict::WhiteList);
    data.NoteIncoming(kDay, 2, Verdict::NotJudged);
    data.NoteIncoming(kDay, 3, Verdict::BsfilterSpam);
    data.NoteIncoming(kDay, 4, Verdict::BsfilterClean);
    data.NoteTaught(kDay, 3, Teaching::Clean);
    data.NoteIncoming(kDay, 5, Verdict::NgWord);
    data.NoteTaught(kDay, 5, Teaching::Clean);
    const RecordSummary summary = Summarize(data, kDay);
    // Two messages were bsfilter's, one of them wrong; the NG word's mistake is not bsfilter's.
    EXPECT_EQ(summary.lastDays.falsePositives, 2);
    EXPECT_EQ(AccuracyPerMille(summary.lastDays), 500);
    const std::string text = FormatSummary(summary);
    EXPECT_NE(text.find(LoadMessage(IDS_RECORD_ACCURACY, "50.0%", 2, 1, 0)), std::string::npos) << text;
    EXPECT_NE(text.find(LoadMessage(IDS_RECORD_CORRECTED_ONLY)), std::string::npos) << text;
    // Nothing bsfilter judged: no figure at all, whatever the lists decided.
    RecordData lists(kDay);
    lists.NoteIncoming(kDay, 1, Verdict::WhiteList);
    lists.NoteIncoming(kDay, 2, Verdict::NgWord);
    EXPECT_EQ(AccuracyPerMille(Summarize(lists, kDay).lastDays), std::nullopt);
}

TEST(RecordData, WhatAMessageStandsTaughtAsIsKnownOnlyForMessagesTheRecordSaw) {
    struct Case {
        const char* name;
        std::optional<Verdict> arrival;
        std::vector<Teaching> teachings;
        TaughtAsSpam expected;
    };
    const Case cases[] = {
        {"never seen", std::nullopt, {}, TaughtAsSpam::Unknown},
        {"arrived, never taught", Verdict::BsfilterSpam, {}, TaughtAsSpam::No},
        {"arrived clean, taught spam", Verdict::BsfilterClean, {Teaching::Spam}, TaughtAsSpam::Yes},
        {"arrived spam, taught spam as well", Verdict::BsfilterSpam, {Teaching::Spam}, TaughtAsSpam::Yes},
        {"taught spam without arriving", std::nullopt, {Teaching::Spam}, TaughtAsSpam::Yes},
        {"taught spam, taken back", std::nullopt, {Teaching::Spam, Teaching::TakeBackSpam}, TaughtAsSpam::No},
        {"taught clean only", std::nullopt, {Teaching::Clean}, TaughtAsSpam::No},
        {"taught spam, then clean: still spam too", Verdict::OkWord, {Teaching::Spam, Teaching::Clean},
         TaughtAsSpam::Yes},
    };
    for (const Case& c : cases) {
        RecordData data(kDay);
        if (c.arrival) data.NoteIncoming(kDay, 7, *c.arrival);
        for (Teaching t : c.teachings) data.NoteTaught(kDay, 7, t);
        EXPECT_EQ(data.IsTaughtAsSpam(7), c.expected) << c.name;
        const std::optional<RecordData> back = ParseRecord(FormatRecord(data));
        ASSERT_TRUE(back) << c.name;
        EXPECT_EQ(back->IsTaughtAsSpam(7), c.expected) << c.name << ", read back";
    }
    // A file of before the teachings were kept: the journal's correction to
    // spam tells; one that arrived as spam may have been taught spam by hand
    // as well, which no one kept.
    const std::optional<RecordData> old = ParseRecord(
        "TolvaneRecord\t1\r\nbegun\t20261201\r\nverdict\t0000000000000007\t20261201\tC\t1\r\n"
        "verdict\t0000000000000008\t20261201\tS\t1\r\n");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->IsTaughtAsSpam(7), TaughtAsSpam::Yes);
    EXPECT_EQ(old->IsTaughtAsSpam(8), TaughtAsSpam::Unknown);
}

TEST(RecordFile, WhatIsWrittenIsReadBackAsItWas) {
    RecordData data(kDay);
    data.NoteIncoming(kDay, 0xfedcba9876543210ull, Verdict::BsfilterSpam);
    data.NoteIncoming(kDay + 2, 5, Verdict::WhiteList);
    data.NoteTaught(kDay + 2, 0xfedcba9876543210ull, Teaching::Clean);
    data.NoteProcessed(kDay + 2, 3, 4);
    DayCounts earlier;
    earlier.ngWord = 123456789012ll;
    data.SetEarlier(earlier);

    const std::string text = FormatRecord(data);
    EXPECT_EQ(text,
              "TolvaneRecord\t1\r\n"
              "begun\t20261201\r\n"
              "teachings\t20261201\r\n"
              "earlier\tngWord=123456789012\r\n"
              "day\t20261201\tbsfilterSpam=1\tfalsePositives=1\tbsfilterFalsePositives=1\r\n"
              "day\t20261203\twhiteList=1\ttaughtClean=1\tprocessedSpam=3\tprocessedClean=4\r\n"
              "verdict\tfedcba9876543210\t20261201\tS\t1\r\n"
              "verdict\t0000000000000005\t20261203\tW\t0\r\n"
              "taught\tfedcba9876543210\t0\t1\r\n");
    const std::optional<RecordData> back = ParseRecord(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(FormatRecord(*back), text);
    EXPECT_TRUE(back->Find(0xfedcba9876543210ull)->corrected);
    // The journal's order is kept: the oldest is dropped first after reading too.
    EXPECT_EQ(back->Journal().front().key, 0xfedcba9876543210ull);
    // LF alone reads the same.
    std::string lf;
    for (char c : text) if (c != '\r') lf += c;
    ASSERT_TRUE(ParseRecord(lf));
    EXPECT_EQ(FormatRecord(*ParseRecord(lf)), text);
}

TEST(RecordFile, AnyLineThatIsNotOfTheFormatMakesTheFileDamaged) {
    const std::string head = "TolvaneRecord\t1\r\nbegun\t20261201\r\n";
    const char* cases[] = {
        "",
        "TolvaneRecord\t2\r\nbegun\t20261201\r\n",
        "TolvaneRecord\t1\r\n",
        "TolvaneRecord\t1\r\nbegun\t20260231\r\n",
        "\x89PNG\r\n\x1a\n",
    };
    for (const char* text : cases) EXPECT_FALSE(ParseRecord(text)) << text;
    const char* lines[] = {
        "day\t20261202\tunknown=1",
        "day\t20261202\twhiteList=x",
        "day\t20261202\twhiteList=1234567890123456",
        "day\t20261202\twhiteList=-1",
        "day\t2026120\twhiteList=1",
        "day\t20261202\twhiteList",
        "verdict\tfedcba987654321\t20261201\tS\t0",
        "verdict\tFEDCBA9876543210\t20261201\tS\t0",
        "verdict\tfedcba9876543210\t20261201\tX\t0",
        "verdict\tfedcba9876543210\t20261201\tS\t2",
        "verdict\tfedcba9876543210\t20261201\tS",
        "verdict\tfedcba9876543210\t20261201\tS\t0\textra",
        "taught\tfedcba9876543210\t1",
        "taught\tfedcba9876543210\t1\t-1",
        "something else",
        "",
    };
    EXPECT_TRUE(ParseRecord(head + "day\t20261202\twhiteList=1\r\n"));
    for (const char* line : lines) EXPECT_FALSE(ParseRecord(head + line + "\r\n")) << line;
}

// Every field of the table is held to what its days can hold, so that no
// sum of them overflows, whatever field is added to the record.
TEST(RecordFile, ACountNoDayCanHoldIsRefused) {
    const std::string head = "TolvaneRecord\t1\r\nbegun\t20261201\r\n";
    const std::int64_t mostEarlier = kMostInADay * kMostDaysInEarlier;
    std::size_t count = 0;
    const DayCountField* fields = DayCountFields(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string name = fields[i].name;
        SCOPED_TRACE(name);
        const auto day = [&](std::int64_t n) { return head + "day\t20261202\t" + name + "=" + std::to_string(n) + "\r\n"; };
        const auto earlier = [&](std::int64_t n) { return head + "earlier\t" + name + "=" + std::to_string(n) + "\r\n"; };
        ASSERT_TRUE(ParseRecord(day(kMostInADay)));
        EXPECT_EQ(ParseRecord(day(kMostInADay))->Days().at(kDay + 1).*fields[i].member, kMostInADay);
        EXPECT_FALSE(ParseRecord(day(kMostInADay + 1)));
        EXPECT_FALSE(ParseRecord(day(-1)));
        EXPECT_TRUE(ParseRecord(earlier(mostEarlier)));
        EXPECT_FALSE(ParseRecord(earlier(mostEarlier + 1)));
        EXPECT_FALSE(ParseRecord(earlier(-1)));
    }
}

// A correction counted while the clock stood far ahead went into the earlier
// totals; taking it back once the clock is right must not leave a negative
// count, which the file's reader would refuse as damaged.
TEST(RecordData, WhatTheRecordWritesAfterTheClockWentBackIsReadBack) {
    RecordData data(kDay);
    data.NoteIncoming(kDay, 7, Verdict::BsfilterSpam);
    data.NoteTaught(kDay + 500, 7, Teaching::Clean);
    data.NoteTaught(kDay, 7, Teaching::TakeBackClean);
    const std::optional<RecordData> back = ParseRecord(FormatRecord(data));
    ASSERT_TRUE(back) << FormatRecord(data);
    EXPECT_EQ(back->Days().at(kDay).falsePositives, 0);
    EXPECT_FALSE(back->Find(7)->corrected);
}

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
        decision.bsfilterResult = rc;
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
    NoteTaught(message, "--add-clean");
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

// bsfilter learns a message taught twice twice, and takes back one lesson a
// run: the record counts the lessons that stand, in the file too.
TEST(FilterRecord, CountsTheLessonsAMessageStandsTaught) {
    struct Case {
        const char* name;
        std::vector<Teaching> teachings;
        int spam;
        int clean;
    };
    const Case cases[] = {
        {"taught spam twice", {Teaching::Spam, Teaching::Spam}, 2, 0},
        {"twice, one taken back", {Teaching::Spam, Teaching::Spam, Teaching::TakeBackSpam}, 1, 0},
        {"taken back more often than taught", {Teaching::Spam, Teaching::TakeBackSpam, Teaching::TakeBackSpam}, 0, 0},
        {"taught clean twice and spam once", {Teaching::Clean, Teaching::Spam, Teaching::Clean}, 1, 2},
    };
    for (const Case& c : cases) {
        RecordData data(kDay);
        for (Teaching t : c.teachings) data.NoteTaught(kDay, 7, t);
        const std::optional<RecordData> back = ParseRecord(FormatRecord(data));
        ASSERT_TRUE(back) << c.name;
        for (const RecordData* read : {static_cast<const RecordData*>(&data), &*back}) {
            const StandingLessons lessons = read->LessonsOf(7);
            EXPECT_TRUE(lessons.known) << c.name;
            EXPECT_EQ(lessons.spam, c.spam) << c.name;
            EXPECT_EQ(lessons.clean, c.clean) << c.name;
        }
    }
    EXPECT_FALSE(RecordData(kDay).LessonsOf(7).known);
    // A count the record cannot have written makes the file unreadable.
    EXPECT_FALSE(ParseRecord("TolvaneRecord\t1\r\nbegun\t20261201\r\ntaught\t0000000000000007\t1000\t0\r\n"));
}

// "Not spam" on an unsure message taught clean and then spam takes the spam
// lesson back and, the clean one standing, teaches nothing more: the message
// counts as taught clean again.
TEST(FilterRecord, AnUnsureMessageStandsAsTheLessonsLeftAfterATakeBack) {
    RecordData data(kDay);
    data.NoteIncoming(kDay, 7, Verdict::BsfilterClean, true);
    for (Teaching t : {Teaching::Clean, Teaching::Spam, Teaching::TakeBackSpam}) data.NoteTaught(kDay, 7, t);
    EXPECT_EQ(data.Days().at(kDay).unsureTaughtClean, 1);
    EXPECT_EQ(data.Days().at(kDay).unsureTaughtSpam, 0);
    data.NoteTaught(kDay, 7, Teaching::TakeBackClean);
    EXPECT_EQ(data.Days().at(kDay).unsureTaughtClean, 0);
}

// A record an earlier release wrote kept no teachings: a message it saw
// arrive as spam may have been taught spam by hand since, so "Not spam"
// cannot rule a lesson out; one arriving after this release read the file is
// known, and the file keeps that day.
TEST(RecordFile, ArrivalsOfAnEarlierReleasesFileHaveTheirTeachingsUnknown) {
    const std::optional<RecordData> old = ParseRecord(
        "TolvaneRecord\t1\r\nbegun\t20261101\r\nday\t20261130\tbsfilterSpam=2\r\n"
        "verdict\t0000000000000007\t20261130\tS\t0\r\nverdict\t0000000000000008\t20261120\tC\t1\r\n");
    ASSERT_TRUE(old);
    RecordData data = *old;
    data.NoteIncoming(kDay, 9, Verdict::BsfilterSpam);
    const std::optional<RecordData> back = ParseRecord(FormatRecord(data));
    ASSERT_TRUE(back);
    for (const RecordData* read : {static_cast<const RecordData*>(&data), &*back}) {
        EXPECT_FALSE(read->LessonsOf(7).known);
        EXPECT_EQ(read->IsTaughtAsSpam(7), TaughtAsSpam::Unknown);
        // A correction to spam is one lesson known to stand.
        EXPECT_EQ(read->IsTaughtAsSpam(8), TaughtAsSpam::Yes);
        EXPECT_TRUE(read->LessonsOf(9).known);
        EXPECT_EQ(read->IsTaughtAsSpam(9), TaughtAsSpam::No);
    }
}
