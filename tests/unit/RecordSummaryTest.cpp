// What the record's summary shows: bsfilter's accuracy as its judged less
// its corrections over its judged, and no perfect score once a message the
// lists let through is corrected.
#include "RecordFixtures.h"

#include "LoadMessage.h"
#include "record/DayCounts.h"
#include "record/RecordData.h"
#include "record/RecordSummary.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using namespace record;
using testing_support::kDay;
using testing_support::Key;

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

}  // namespace
