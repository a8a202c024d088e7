#include "platform/Clock.h"

#include <atomic>

namespace platform {

namespace {

std::atomic<detail::MonotonicSource> g_monotonicSource{nullptr};

}  // namespace

void detail::SetMonotonicSourceForTests(MonotonicSource source) { g_monotonicSource.store(source); }

std::uint64_t MonotonicMs() {
    const detail::MonotonicSource source = g_monotonicSource.load();
    return source ? source() : detail::QueryMonotonicMs();
}

}  // namespace platform
