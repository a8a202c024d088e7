#pragma once

#include "commands/BatchRunner.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The selected messages handed to bsfilter a batch at a time, so that a large
// selection costs a few bsfilter starts instead of one per message.
//
// How it works: the messages are taken in batches of 1, 2, 4 ... up to
// kMaxBatchMails. A batch of one goes to bsfilter's standard input, as a
// single message always did; the messages of a larger batch are written, byte
// for byte, to files with plain ASCII names ("m0001.eml") in a private folder
// below the work folder, and bsfilter gets their paths on its command line.
// Each batch is one run under g_bsfilterLock, which incoming mail waits for,
// so a batch is also kept to kMaxBatchBytes of mail and to what fits on the
// runner's command line. The files of a batch are deleted after its run; the
// folder is cleared of a crashed command's leftovers when a command starts and
// removed when it ends, whatever happened.
namespace commands {

/// The most messages, and the most bytes of mail (unless one message is
/// larger), of one batch. bsfilter judges a message of a few kilobytes in
/// about 5 ms and learns it in about 10 ms once started, so a full batch keeps
/// the lock for a second or two, and cancel answers within that.
constexpr std::size_t kMaxBatchMails = 64;
constexpr std::size_t kMaxBatchBytes = 2 * 1024 * 1024;

/// One message of a batch.
struct BatchMail {
    std::string id;
    std::string source;
    /// The file's name in the batch folder ("m0001.eml"); empty for a batch of one.
    std::string fileName;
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

/// The option that teaches bsfilter the messages of a batch in one run; true
/// when it exited 0. A failed run of several messages is logged at ERROR and
/// counts for none of them: bsfilter has learned some of them already, so
/// running them again would learn those twice.
bool LearnBatch(const MailBatch& batch, const std::string& option);

/// Whether bsfilter finds each message of the batch spam, in the batch's
/// order. Several messages are judged with "--list-spam"; when its exit code
/// and the names it printed disagree, or a name cannot be told, the batch is
/// judged again message by message. A failed run counts as clean.
std::vector<bool> JudgeBatch(const MailBatch& batch);

/// The verdicts a "--list-spam" run gives the batch, or nothing when the exit
/// code and the output disagree: 0 with at least one of the batch's names
/// printed, or 1 with none. A line counts when it is a batch file's path or
/// name; bsfilter's other lines are ignored.
bool ReadListedSpam(const MailBatch& batch, int exitCode, const std::string& output, std::vector<bool>* verdicts);

}  // namespace commands
