#pragma once

#include "bsfilter/MessageJudgement.h"
#include "commands/BatchRunner.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The selected messages handed to bsfilter a batch at a time, so that a large
// selection costs a few bsfilter starts instead of one per message.
//
// How it works: the first batch is one message, so the first step shows at
// once; each batch after it is sized by what the run before it cost, so that
// one run holds g_bsfilterLock, which incoming mail and a cancel wait for,
// about kBatchHoldGoalMs. A batch of one is learned through bsfilter's
// standard input and judged as a file of its own; the messages of a larger
// batch are written, as bsfilter reads them (LengthForBsfilter), to files
// with plain ASCII names ("m0001.eml") in a private folder below the work
// folder, and bsfilter runs in that folder with their names on its command
// line. A name costs 12 bytes of the command line's 8191 whatever the work
// folder's path, so a batch holds a second's messages even for a long path,
// and bsfilter never reads a batch file's path in a code page. A batch is
// also kept to kMaxBatchBytes of mail and to what fits on the runner's
// command line. The files of a batch are deleted after its run (one that
// cannot be is logged); the folder is cleared of a crashed command's leftovers
// when a command starts and emptied when it ends, whatever happened.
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

/// One message of a batch.
struct BatchMail {
    std::string id;
    std::string source;
    /// The file's name in the batch folder ("m0001.eml"), as bsfilter is
    /// given it and prints it back; empty for a batch of one.
    std::string fileName;
};

/// The messages of one run and, for more than one, the folder of their files,
/// which bsfilter runs in, and the files' names in double quotes, separated
/// by spaces, as the command line takes them.
struct MailBatch {
    std::vector<BatchMail> mails;
    std::string folder;
    std::string fileArguments;
};

using BatchAction = std::function<void(const MailBatch&)>;

/// Walks `ids` in growing batches, each fitting the command line after
/// `option`. Messages the host cannot deliver are skipped silently. After
/// each batch, one progress step counts all its messages; a cancel stops the
/// walk between batches. When the folder or a file cannot be written, the
/// messages go one at a time.
void ForEachBatch(const std::vector<std::string>& ids, const std::string& option, BatchProgress& progress,
                  const BatchAction& action);

/// What a learning run of several messages has before the files' paths:
/// "--show-process" and `option`. ForEachBatch fits the files after it.
std::string LearningOptions(const std::string& option);

/// Teaches bsfilter the messages of a batch with `option`; whether each was
/// learned, in the batch's order. Every message goes as bsfilter reads it
/// (LengthForBsfilter). A batch of one goes to standard input and is learned
/// when bsfilter exits 0. Several go in one run with "--show-process", which
/// names each message just before bsfilter adds its tokens. When such a run
/// fails, it failed on the last message it named when its error says so
/// (TakenFiles::lastNamedFailed), else on the next one; that message counts
/// as not learned, and the messages before it count as learned (their
/// tokens are in the database; bsfilter writes its message count only at a
/// good end, so their count is added, or for "--sub-*" taken off as far as
/// the database holds it, by an import of the count alone); the rest go to
/// bsfilter again in a run of their own, so no message is learned twice. A
/// failed run that names none of the batch's messages failed on the first
/// when its error names that file (TakenFiles::firstUnread: gone, or held by
/// another program): the first counts as not learned and the rest go again.
/// Otherwise it counts for none of them and is logged at ERROR.
std::vector<bool> LearnBatch(const MailBatch& batch, const std::string& option);

/// bsfilter's verdict on each message of the batch, in the batch's order. A
/// batch of one is judged as a file of its own (bsfilter::JudgeMessage).
/// Several are judged with "--list-spam" (bsfilter::ReadJudgedFiles); a
/// message that run gives no verdict is judged again: when the run died
/// part-way, the message it died on alone and the rest together in one more
/// run; otherwise each alone. A message no run judged has the verdict Failed.
std::vector<bsfilter::Verdict> JudgeBatch(const MailBatch& batch);

}  // namespace commands
