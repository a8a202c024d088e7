#pragma once

#include <optional>

namespace platform {

struct LocalTime {
    int year, month, day, hour, minute, second;
};

/// The local time now: the system's, or the one a test has set.
LocalTime GetLocalTimeNow();

namespace detail {

/// The system's own local time, behind GetLocalTimeNow.
LocalTime SystemLocalTime();

/// The time GetLocalTimeNow reports in place of the system's, so that a test
/// can step through days; an empty value puts the system's back.
void SetLocalTimeForTests(std::optional<LocalTime> time);

}  // namespace detail

}  // namespace platform
