/*
 * Gives the current local time, split into calendar and clock numbers.
 */
#pragma once

namespace platform {

struct LocalTime {
    int year, month, day, hour, minute, second;
};

LocalTime GetLocalTimeNow();

}  // namespace platform
