#include "platform/Clock.h"

#include <mutex>

namespace platform {

namespace {

std::mutex g_testTimeLock;
std::optional<LocalTime> g_testTime;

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

}  // namespace platform
