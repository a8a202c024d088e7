#pragma once

#include <cstddef>
#include <cstdint>

// How many messages go in the next batch. The first batch is one message, so
// the first step shows at once; each after it is sized by what the run before
// it cost, so that one run holds g_bsfilterLock, which incoming mail and a
// cancel wait for, about kBatchHoldGoalMs.
namespace commands {

/// How long one batch's run should take. A run costs one bsfilter start
/// (about 0.1 s here, several times that for the Windows build) and then a few
/// milliseconds a message, so a second's batch spends little on starts while a
/// cancel or an incoming message waits no longer than that.
constexpr std::uint64_t kBatchHoldGoalMs = 1000;
/// Each batch is at most this many times the one before, so that a first
/// guess from a small batch cannot overshoot.
constexpr std::size_t kBatchGrowth = 8;
/// The most bytes of mail of one batch (unless one message is larger).
constexpr std::size_t kMaxBatchBytes = 2 * 1024 * 1024;

/// The size of the batch after one of `size` messages whose run took
/// `elapsedMs`, where `startMs` is the shortest run so far, the cost of a
/// start with a message at most. The messages beyond the first share what
/// the run took beyond the start; the next batch gets as many as fit in what
/// is left of kBatchHoldGoalMs after a start, and at least in half of it, so
/// that a start slower than the goal does not keep the batches at one
/// message. At most kBatchGrowth times `size` (also when the run tells
/// nothing of the cost of a message) and `limit`, at least 1.
std::size_t NextBatchSize(std::size_t size, std::uint64_t elapsedMs, std::uint64_t startMs, std::size_t limit);

}  // namespace commands
