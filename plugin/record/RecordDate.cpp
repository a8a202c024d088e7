/*
 * Converts between calendar dates, day numbers and eight-digit text. DayFromCivil and CivilFromDay
 * undo each other and the rest is built on them: Today passes the platform's local date through
 * the first, DayToText formats what the second gives, and DayFromText runs both to expose a date
 * that does not exist. No state is kept.
 */
#include "record/RecordDate.h"

#include "platform/Clock.h"

#include <cstdio>

namespace record {

// Days from and to the proleptic Gregorian calendar, counted from 1970-01-01
// through eras of 400 years (146,097 days each).
Day DayFromCivil(const CivilDate& date) {
    // The year starts in March here, which puts the leap day at its end: January 1970 counts as
    // month 10 of 1969.
    const int y = date.year - (date.month <= 2 ? 1 : 0);
    // Integer division truncates toward zero, so a negative year is moved down first: -1 gives era
    // -1, not 0.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CivilDate CivilFromDay(Day day) {
    const int z = day + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int dayOfEra = z - era * 146097;
    // Takes the leap days out before dividing: the era's last day, 146096, becomes 145999 and so
    // year 399, where a plain division would give 400.
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int mp = (5 * dayOfYear + 2) / 153;
    const int d = dayOfYear - (153 * mp + 2) / 5 + 1;
    const int m = mp + (mp < 10 ? 3 : -9);
    return {yearOfEra + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

Day Today() {
    const platform::LocalTime now = platform::GetLocalTimeNow();
    return DayFromCivil({now.year, now.month, now.day});
}

std::string DayToText(Day day) {
    const CivilDate date = CivilFromDay(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month, date.day);
    return text;
}

std::optional<Day> DayFromText(std::string_view text) {
    if (text.size() != 8) return std::nullopt;
    int digits[8];
    for (std::size_t i = 0; i < 8; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        digits[i] = text[i] - '0';
    }
    const CivilDate date{digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3], digits[4] * 10 + digits[5],
                         digits[6] * 10 + digits[7]};
    if (date.year < 1970 || date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31) return std::nullopt;
    const Day day = DayFromCivil(date);
    // 31 February and the like come back as another date.
    const CivilDate back = CivilFromDay(day);
    if (back.month != date.month || back.day != date.day) return std::nullopt;
    return day;
}

}  // namespace record
