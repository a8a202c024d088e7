#pragma once

#include "record/RecordData.h"

#include <optional>
#include <string>

namespace record {

/// The days the summary's first figures cover, today included.
constexpr Day kSummaryDays = 30;

struct RecordSummary {
    Day begun = 0;
    DayCounts lastDays;
    DayCounts sinceBegun;
};

RecordSummary Summarize(const RecordData& data, Day today);

/// bsfilter's own accuracy: of the messages whose verdict bsfilter decided
/// (not a list's, not a failed run's), those whose verdict the user has not
/// corrected, in per mille, rounded down so that a record with a correction
/// never shows 100%; nothing when bsfilter decided none.
std::optional<std::int64_t> AccuracyPerMille(const DayCounts& counts);

/// The summary as the status command shows it, in the user's language:
/// lines with CR LF between them, none after the last.
std::string FormatSummary(const RecordSummary& summary);

/// A date as the user reads it ("2026/12/31").
std::string DateText(Day day);

/// The summary of the process's record today; empty when the record is off.
std::string FilterRecordSummaryText();

/// The one-message test's line on the verdict the message got on arrival;
/// empty when the journal does not know it or the record is off.
std::string ArrivalLine(const std::string& message);

}  // namespace record
