/*
 * Answers time queries from a test's override when one is set and from the system otherwise; a
 * mutex guards the local time, an atomic pointer the monotonic source.
 */
#include "platform/Clock.h"

#include <atomic>
#include <mutex>

namespace platform {

namespace {

std::mutex g_testTimeLock;
std::optional<LocalTime> g_testTime;
std::atomic<detail::MonotonicSource> g_monotonicSource{nullptr};

}  // namespace

void detail::SetLocalTimeForTests(std::optional<LocalTime> time) {
    std::lock_guard<std::mutex> lock(g_testTimeLock);
    g_testTime = time;
}

LocalTime GetLocalTimeNow() {
    {
        std::lock_guard<std::mutex> lock(g_testTimeLock);
        if (g_testTime) return *g_testTime;
    }
    return detail::SystemLocalTime();
}

void detail::SetMonotonicSourceForTests(MonotonicSource source) { g_monotonicSource.store(source); }

std::uint64_t MonotonicMs() {
    // Loaded once, so that a reset to null between the check and the call cannot lead to a call
    // through null.
    const detail::MonotonicSource source = g_monotonicSource.load();
    return source ? source() : detail::QueryMonotonicMs();
}

}  // namespace platform
