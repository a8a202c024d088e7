#pragma once

#include "commands/BatchRunner.h"
#include "commands/MailBatch.h"

#include <functional>
#include <string>
#include <vector>

// The selected messages handed to bsfilter a batch at a time, so that a large
// selection costs a few bsfilter starts instead of one per message. A batch of
// one goes as it is (standard input, or a file of its own); a larger one is
// written to the batch folder (BatchFolder) and sized by the run before it
// (NextBatchSize), within kMaxBatchBytes of mail and the command line.
namespace commands {

using BatchAction = std::function<void(const MailBatch&)>;

/// Walks `ids` in growing batches, each fitting the command line after
/// `option`. Messages the host cannot deliver are skipped silently. After
/// each batch, one progress step counts all its messages; a cancel stops the
/// walk between batches. When the folder or a file cannot be written, the
/// messages go one at a time.
void ForEachBatch(const std::vector<std::string>& ids, const std::string& option, BatchProgress& progress,
                  const BatchAction& action);

}  // namespace commands
