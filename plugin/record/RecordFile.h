#pragma once

#include "record/RecordData.h"

#include <optional>
#include <string>
#include <string_view>

// The record file's text. CR LF lines of TAB-separated fields:
//   TolvaneRecord	1
//   begun	20261201
//   earlier	FIELD=N ...          the totals of days no longer kept one by one
//   day	20261231	FIELD=N ...  one line a day, oldest first
//   verdict	KEY	20261231	V	C   the journal, oldest first
//   taught	KEY	S	C               what a message stands taught as, oldest first
// FIELD is a name of DayCountFields (fields at 0 are left out), KEY the
// message's key in 16 hexadecimal digits, V its verdict's letter and C 1
// when the user has corrected it, else 0; in a taught line S is 1 while the
// message stands taught as spam, C 1 while it stands taught as clean. A file
// without taught lines (or without some FIELD) reads as one where nothing
// of the kind happened.
namespace record {

std::string FormatRecord(const RecordData& data);

/// The record of a file's text; nothing when any line is not one the format
/// allows or holds a count the record could not have written (negative, a
/// day's above kMostInADay, the earlier totals' above kMostDaysInEarlier
/// such days), so that a damaged file is never half read.
std::optional<RecordData> ParseRecord(std::string_view text);

}  // namespace record
