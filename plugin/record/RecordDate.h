#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Local dates of the filter's record as day numbers, so that a span of days
// is a subtraction.
namespace record {

/// A local date as the count of days since 1970-01-01.
using Day = std::int32_t;

struct CivilDate {
    int year, month, day;
};

Day DayFromCivil(const CivilDate& date);
CivilDate CivilFromDay(Day day);

/// The local date now, from the platform's clock.
Day Today();

/// "YYYYMMDD", as the record file keeps a date.
std::string DayToText(Day day);
/// The day of a "YYYYMMDD" text; nothing for any other text or a date that
/// does not exist.
std::optional<Day> DayFromText(std::string_view text);

}  // namespace record
