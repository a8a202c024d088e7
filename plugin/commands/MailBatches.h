#pragma once

#include "commands/BatchRunner.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The selected messages handed to bsfilter a batch at a time, so that a large
// selection costs a few bsfilter starts instead of one per message.
//
// How it works: the first batch is one message, so the first step shows at
// once; each batch after it is sized by what the run before it cost, so that
// one run holds g_bsfilterLock, which incoming mail and a cancel wait for,
// about kBatchHoldGoalMs. A batch of one goes to bsfilter's standard input, as
// a single message always did; the messages of a larger batch are written,
// byte for byte, to files with plain ASCII names ("m0001.eml") in a private
// folder below the work folder, and bsfilter gets their paths on its command
// line. A batch is also kept to kMaxBatchBytes of mail and to what fits on the
// runner's command line. The files of a batch are deleted after its run; the
// folder is cleared of a crashed command's leftovers when a command starts and
// removed when it ends, whatever happened.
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
    /// The file's name in the batch folder ("m0001.eml"); empty for a batch of one.
    std::string fileName;
    /// The file's whole path; empty for a batch of one.
    std::string path;
};

/// The messages of one run and, for more than one, their files' paths in
/// double quotes, separated by spaces, as the command line takes them.
struct MailBatch {
    std::vector<BatchMail> mails;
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
/// learned, in the batch's order. A batch of one goes to standard input and
/// is learned when bsfilter exits 0. Several go in one run with
/// "--show-process", which names each message just before bsfilter adds its
/// tokens. When such a run fails, the messages it named count as learned
/// (their tokens are in the database; bsfilter writes its message count only
/// at a good end, so their count is added by an import of the count alone),
/// the first one it did not name is the
/// one it failed on and counts as not learned, and the rest go to bsfilter
/// again in a run of their own, so no message is learned twice. A failed run
/// that names none of the batch's messages counts for none of them and is
/// logged at ERROR.
std::vector<bool> LearnBatch(const MailBatch& batch, const std::string& option);

/// bsfilter's result for each message of the batch, in the batch's order, as
/// a run of its own gives it: kBsfilterJudgedSpam, kBsfilterJudgedClean, or
/// the code of a run that failed. A batch of one is judged through standard
/// input. Several are judged with "--list-spam" (ReadJudgedFiles); a message
/// that run gives no verdict is judged again: when the run died part-way, the
/// message it died on alone and the rest together in one more run; otherwise
/// each alone.
std::vector<int> JudgeBatch(const MailBatch& batch);

/// The verdict of each file of a "--list-spam" run, in the batch's order;
/// none for a file the run did not judge. A file counts as judged when the
/// output has its line "combined probability PATH ..." and as spam when a
/// line is its path, whole; PATH is the path as bsfilter was given it. When
/// the exit code and the verdicts disagree (0 without every file judged and
/// one spam; 1 with every file judged and one spam), or the exit code is
/// neither, no file has a verdict. Exit code 1 with only some files judged
/// is a run that died part-way: those files keep their verdicts.
std::vector<std::optional<bool>> ReadJudgedFiles(const MailBatch& batch, int exitCode, const std::string& output);

/// What a "--show-process" learning run says it took, in its lines
/// "file LANGUAGE ... PATH".
struct TakenFiles {
    /// How many of the batch's messages, from the first, it took: up to the
    /// last one it names.
    std::size_t count = 0;
    /// How many messages it took of each language it names ("C", "ja").
    std::map<std::string, long> languages;
};
TakenFiles ReadTakenFiles(const MailBatch& batch, const std::string& output);

/// The text of "--import-spam" or "--import-clean" that adds `sign` times
/// each language's count to the database's message count and nothing else.
std::string MessageCountImport(const std::map<std::string, long>& languages, long sign);

}  // namespace commands
