#pragma once

#include <cstdint>
#include <optional>

namespace platform {

struct LocalTime {
    int year, month, day, hour, minute, second;
};

/// The local time now: the system's, or the one a test has set.
LocalTime GetLocalTimeNow();

/// Milliseconds since some fixed moment; never goes back, and does not follow
/// changes of the wall clock. For measuring how long something took.
std::uint64_t MonotonicMs();

namespace detail {

/// The system's own local time, behind GetLocalTimeNow.
LocalTime SystemLocalTime();

/// The time GetLocalTimeNow reports in place of the system's, so that a test
/// can step through days; an empty value puts the system's back.
void SetLocalTimeForTests(std::optional<LocalTime> time);

/// The system's own count behind MonotonicMs.
std::uint64_t QueryMonotonicMs();

/// A count that MonotonicMs answers in place of the system's, so that a test
/// can let time pass by what it does rather than by sleeping; null puts the
/// system's back.
using MonotonicSource = std::uint64_t (*)();
void SetMonotonicSourceForTests(MonotonicSource source);

}  // namespace detail

}  // namespace platform
