/*
 * Picks the Programs object callers get: the one a test installed while there is one, otherwise
 * the platform's own.
 */
#include "platform/Programs.h"

#include <atomic>

namespace platform {

namespace {

std::atomic<Programs*> g_programsForTests{nullptr};

}  // namespace

Programs& SystemPrograms() {
    Programs* replacement = g_programsForTests.load();
    return replacement ? *replacement : detail::NativePrograms();
}

void detail::SetProgramsForTests(Programs* programs) { g_programsForTests.store(programs); }

}  // namespace platform
