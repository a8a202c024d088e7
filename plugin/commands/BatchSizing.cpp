/*
 * Turns the time one run took into the size of the next batch.
 */
#include "commands/BatchSizing.h"

#include <algorithm>

namespace commands {

std::size_t NextBatchSize(std::size_t size, std::uint64_t elapsedMs, std::uint64_t startMs, std::size_t limit) {
    std::uint64_t next = static_cast<std::uint64_t>(size) * kBatchGrowth;
    if (size > 1 && elapsedMs > startMs) {
        // 8 messages in 170 ms with a start of 100 ms give 10000 us each; the 900 ms left would
        // fit 91, which the growth bound cuts to 64. The floor of 1 keeps the divisor below from
        // being 0.
        const std::uint64_t perMessageUs = std::max<std::uint64_t>(1, (elapsedMs - startMs) * 1000 / (size - 1));
        const std::uint64_t budgetMs =
            std::max(kBatchHoldGoalMs > startMs ? kBatchHoldGoalMs - startMs : 0, kBatchHoldGoalMs / 2);
        next = std::min(next, 1 + budgetMs * 1000 / perMessageUs);
    }
    next = std::min(next, static_cast<std::uint64_t>(limit));
    return std::max<std::size_t>(1, static_cast<std::size_t>(next));
}

}  // namespace commands
