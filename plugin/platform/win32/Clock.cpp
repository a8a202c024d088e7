/*
 * Reads local time down to whole seconds, and a millisecond count since system start.
 */
#include "platform/Clock.h"

#include <windows.h>

namespace platform {

LocalTime detail::SystemLocalTime() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

std::uint64_t detail::QueryMonotonicMs() { return GetTickCount64(); }

}  // namespace platform
