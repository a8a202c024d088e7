// The record's file text: what is written is read back as it was, any line
// not of the format makes the file damaged, counts no day can hold are
// refused, and an unsure message's state is kept while older lines still read.
#include "RecordFixtures.h"

#include "record/RecordData.h"
#include "record/RecordFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using namespace record;
using testing_support::kDay;
using testing_support::Key;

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

TEST(RecordFile, AnUnsureMessagesStateIsKeptAndOlderLinesStillRead) {
    RecordData data(kDay);
    data.NoteIncoming(kDay, 1, Verdict::BsfilterClean, true);
    data.NoteIncoming(kDay, 2, Verdict::BsfilterClean, true);
    data.NoteIncoming(kDay, 3, Verdict::BsfilterClean);
    data.NoteTaught(kDay, 2, Teaching::Spam);
    const std::string text = record::FormatRecord(data);
    EXPECT_EQ(text,
              "TolvaneRecord\t1\r\n"
              "begun\t20261201\r\n"
              "teachings\t20261201\r\n"
              "earlier\r\n"
              "day\t20261201\tbsfilterClean=3\ttaughtSpam=1\tmissedSpam=1\tbsfilterMissedSpam=1\tunsure=2"
              "\tunsureTaughtSpam=1\r\n"
              "verdict\t0000000000000001\t20261201\tC\t0\tU\r\n"
              "verdict\t0000000000000002\t20261201\tC\t1\tS\r\n"
              "verdict\t0000000000000003\t20261201\tC\t0\r\n"
              "taught\t0000000000000002\t1\t0\r\n");
    const std::optional<RecordData> back = record::ParseRecord(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(record::FormatRecord(*back), text);
    EXPECT_EQ(back->Find(2)->unsure, UnsureState::TaughtSpam);
    for (const char* line : {"verdict\t0000000000000001\t20261201\tC\t0\tX\r\n",
                             "verdict\t0000000000000001\t20261201\tC\t0\tU\t1\r\n"}) {
        EXPECT_FALSE(record::ParseRecord("TolvaneRecord\t1\r\nbegun\t20261201\r\n" + std::string(line))) << line;
    }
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

}  // namespace
