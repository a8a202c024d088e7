// The record's data in memory: how teaching turns into corrections on the
// day of arrival, the bounds of the journal and of the days kept, what a
// message stands taught as, unsure messages, and what is written after the
// clock went back.
#include "RecordFixtures.h"

#include "record/DayCounts.h"
#include "record/RecordData.h"
#include "record/RecordFile.h"
#include "record/RecordSummary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace record;
using testing_support::kDay;
using testing_support::Key;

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

    // The same for an unsure message's count of what it was taught.
    RecordData unsure(kDay);
    unsure.NoteIncoming(kDay, 8, Verdict::BsfilterClean, true);
    unsure.NoteTaught(kDay + 500, 8, Teaching::Spam);
    unsure.NoteTaught(kDay, 8, Teaching::TakeBackSpam);
    const std::optional<RecordData> unsureBack = ParseRecord(FormatRecord(unsure));
    ASSERT_TRUE(unsureBack) << FormatRecord(unsure);
    EXPECT_EQ(unsureBack->Days().at(kDay).unsureTaughtSpam, 0);
}

// A record file read only after this process noted things (another program
// held it at start-up) gains what was noted meanwhile: the counts, the
// journal, and what each message was taught as.
TEST(RecordData, AFileReadLateGainsWhatWasNotedMeanwhileLessonsToo) {
    RecordData file(kDay - 3);
    file.NoteIncoming(kDay - 3, 1, Verdict::BsfilterSpam);
    RecordData meanwhile(kDay);
    meanwhile.NoteIncoming(kDay, 2, Verdict::BsfilterClean);
    // A message taught that the journal never saw arrive: only its lessons tell.
    meanwhile.NoteTaught(kDay, 5, Teaching::Spam);
    meanwhile.NoteTaught(kDay, 5, Teaching::Spam);
    file.AddRecord(meanwhile);
    EXPECT_EQ(file.Days().at(kDay - 3).bsfilterSpam, 1);
    EXPECT_EQ(file.Days().at(kDay).taughtSpam, 2);
    EXPECT_NE(file.Find(2), nullptr);
    EXPECT_EQ(file.LessonsOf(5).spam, 2);
}

// An unsure message is counted once on arrival and once as what the user
// last taught it, on the day it arrived; taking a teaching back takes its
// count back.
TEST(RecordData, UnsureMessagesAndWhatTheyWereTaught) {
    struct Case {
        const char* name;
        std::vector<Teaching> teachings;
        std::int64_t spam, clean;
        UnsureState state;
    };
    const Case cases[] = {
        {"not taught", {}, 0, 0, UnsureState::Untaught},
        {"taught spam, twice", {Teaching::Spam, Teaching::Spam}, 1, 0, UnsureState::TaughtSpam},
        {"taught clean", {Teaching::Clean}, 0, 1, UnsureState::TaughtClean},
        {"spam taken back, then clean", {Teaching::Spam, Teaching::TakeBackSpam, Teaching::Clean}, 0, 1,
         UnsureState::TaughtClean},
        {"spam, then clean over it", {Teaching::Spam, Teaching::Clean}, 0, 1, UnsureState::TaughtClean},
        {"taking back clean never taught", {Teaching::TakeBackClean}, 0, 0, UnsureState::Untaught},
    };
    for (const Case& c : cases) {
        RecordData data(kDay);
        data.NoteIncoming(kDay, 7, Verdict::BsfilterClean, true);
        data.NoteIncoming(kDay, 8, Verdict::BsfilterClean);
        for (Teaching t : c.teachings) {
            data.NoteTaught(kDay + 2, 7, t);
            data.NoteTaught(kDay + 2, 8, t);
        }
        const DayCounts& arrival = data.Days().at(kDay);
        EXPECT_EQ(arrival.unsure, 1) << c.name;
        EXPECT_EQ(arrival.bsfilterClean, 2) << c.name << ": an unsure message is bsfilter's clean verdict";
        EXPECT_EQ(arrival.unsureTaughtSpam, c.spam) << c.name;
        EXPECT_EQ(arrival.unsureTaughtClean, c.clean) << c.name;
        EXPECT_EQ(data.Find(7)->unsure, c.state) << c.name;
        EXPECT_EQ(data.Find(8)->unsure, UnsureState::None) << c.name;
    }
}

// bsfilter learns a message taught twice twice, and takes back one lesson a
// run: the record counts the lessons that stand, in the file too.
TEST(RecordData, CountsTheLessonsAMessageStandsTaught) {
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
TEST(RecordData, AnUnsureMessageStandsAsTheLessonsLeftAfterATakeBack) {
    RecordData data(kDay);
    data.NoteIncoming(kDay, 7, Verdict::BsfilterClean, true);
    for (Teaching t : {Teaching::Clean, Teaching::Spam, Teaching::TakeBackSpam}) data.NoteTaught(kDay, 7, t);
    EXPECT_EQ(data.Days().at(kDay).unsureTaughtClean, 1);
    EXPECT_EQ(data.Days().at(kDay).unsureTaughtSpam, 0);
    data.NoteTaught(kDay, 7, Teaching::TakeBackClean);
    EXPECT_EQ(data.Days().at(kDay).unsureTaughtClean, 0);
}

}  // namespace
