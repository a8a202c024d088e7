#pragma once

#include <cstdint>

// What the filter and the commands did on one day.
namespace record {

/// The verdict an incoming message got, by the rule that gave it; the
/// letter is how the record file keeps it.
enum class Verdict : char {
    WhiteList = 'W',
    OkWord = 'O',
    BsfilterSpam = 'S',
    BsfilterClean = 'C',
    NgWord = 'N',
    /// bsfilter was not run or its run failed, and no NG word matched.
    NotJudged = 'F',
};

bool IsSpamVerdict(Verdict verdict);
/// The verdict of a record file's letter; false for any other character.
bool VerdictFromLetter(char letter, Verdict& verdict);

struct DayCounts {
    // Incoming messages, by the rule that decided each.
    std::int64_t whiteList = 0;
    std::int64_t okWord = 0;
    std::int64_t bsfilterSpam = 0;
    std::int64_t bsfilterClean = 0;
    std::int64_t ngWord = 0;
    std::int64_t notJudged = 0;
    // Messages the learning commands taught as spam, as clean, or took back.
    std::int64_t taughtSpam = 0;
    std::int64_t taughtClean = 0;
    std::int64_t takenBack = 0;
    // Messages judge and process found spam or clean.
    std::int64_t processedSpam = 0;
    std::int64_t processedClean = 0;
    // Incoming verdicts the user corrected, counted on the day the message
    // arrived: spam taught as clean, and let through but taught as spam.
    std::int64_t falsePositives = 0;
    std::int64_t missedSpam = 0;
    // Of those, the ones bsfilter's own verdict decided (not a list's, not a
    // failed run's): what bsfilter's accuracy is made of.
    std::int64_t bsfilterFalsePositives = 0;
    std::int64_t bsfilterMissedSpam = 0;
    // Incoming messages set aside as unsure (counted among bsfilterClean as
    // well), and of those, on the day each arrived, what the user last taught
    // it as.
    std::int64_t unsure = 0;
    std::int64_t unsureTaughtSpam = 0;
    std::int64_t unsureTaughtClean = 0;

    std::int64_t Judged() const { return whiteList + okWord + bsfilterSpam + bsfilterClean + ngWord + notJudged; }
    /// The messages whose verdict was bsfilter's own.
    std::int64_t JudgedByBsfilter() const { return bsfilterSpam + bsfilterClean; }
    void Count(Verdict verdict);
    void Add(const DayCounts& other);
};

/// More than any count of one day can reach: a thousand messages a second,
/// all day long. The record file's reader refuses a day's count above it.
constexpr std::int64_t kMostInADay = 86'400'000;
/// The days the earlier totals can cover at most, a century: with
/// kMostInADay, no sum of counts, nor a sum times a thousand, overflows.
constexpr std::int64_t kMostDaysInEarlier = 36'525;

/// One field of DayCounts with its name in the record file.
struct DayCountField {
    const char* name;
    std::int64_t DayCounts::*member;
};

/// Every field, in the order the file writes them.
const DayCountField* DayCountFields(std::size_t& count);

}  // namespace record
