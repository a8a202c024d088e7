/*
 * Walks the ids once, gathering the messages the host delivers into batches and timing each run so
 * that the next batch can be sized from it. A batch of several is written to files for a single
 * action call; otherwise the action runs once for each message. Everything happens in sequence on
 * the caller's thread, and progress and cancelling are handled only after a whole batch.
 */
#include "commands/MailBatches.h"

#include "bsfilter/Bsfilter.h"
#include "commands/BatchFolder.h"
#include "commands/BatchSizing.h"
#include "host/HostText.h"
#include "platform/Clock.h"

#include <algorithm>

namespace commands {

namespace {

/// Runs one batch: through its files when there are several and they could be
/// written, else message by message.
void RunBatch(const BatchFolder& folder, MailBatch& batch, const BatchAction& action) {
    if (batch.mails.size() > 1 && folder.Ready() && folder.WriteFiles(batch)) {
        action(batch);
        folder.DeleteFiles(batch);
        return;
    }
    for (BatchMail& mail : batch.mails) {
        MailBatch single;
        single.mails.push_back(std::move(mail));
        action(single);
    }
}

}  // namespace

void ForEachBatch(const std::vector<std::string>& ids, const std::string& option, BatchProgress& progress,
                  const BatchAction& action) {
    const BatchFolder folder;
    // Each file adds its quoted path and a space to the option.
    const std::size_t room = BsfilterArgumentRoom();
    const std::size_t nameBytes = BatchFileName(0).size() + 3;
    // The comparison keeps the unsigned subtraction from wrapping when the option alone fills the
    // room, and the limit never falls below one. With room 1000, an option of 11 bytes and 20
    // bytes a name, 989 / 20 gives 49 files.
    const std::size_t limit = std::max<std::size_t>(1, room > option.size() ? (room - option.size()) / nameBytes : 0);

    std::size_t next = 0;
    std::size_t batchSize = 1;
    std::uint64_t shortestMs = UINT64_MAX;
    int done = 0;
    while (next < ids.size()) {
        MailBatch batch;
        std::size_t bytes = 0;
        // Bytes are checked before a message is added, so the last one may carry the batch past
        // kMaxBatchBytes, and a message larger than that still gets through.
        while (next < ids.size() && batch.mails.size() < batchSize && (batch.mails.empty() || bytes < kMaxBatchBytes)) {
            HostText source = GetHostSource(ids[next].c_str());
            if (source) {
                batch.mails.push_back({ids[next], source.get(), ""});
                bytes += batch.mails.back().source.size();
            }
            ++next;
        }
        if (batch.mails.empty()) break;
        const std::size_t count = batch.mails.size();
        const std::uint64_t started = platform::MonotonicMs();
        RunBatch(folder, batch, action);
        const std::uint64_t elapsed = platform::MonotonicMs() - started;
        done += static_cast<int>(count);
        progress.Step(done);
        if (progress.CancelRequested()) break;
        shortestMs = std::min(shortestMs, elapsed);
        batchSize = NextBatchSize(count, elapsed, shortestMs, limit);
    }
}

}  // namespace commands
