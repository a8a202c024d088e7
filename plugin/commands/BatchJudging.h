#pragma once

#include "bsfilter/Verdict.h"
#include "commands/MailBatch.h"

#include <vector>

// Judging the messages of one batch.
namespace commands {

/// bsfilter's verdict on each message of the batch, in the batch's order. A
/// batch of one is judged as a file of its own (bsfilter::JudgeMessage).
/// Several are judged with "--list-spam" (bsfilter::ReadJudgedFiles); a
/// message that run gives no verdict is judged again: when the run died
/// part-way, the message it died on alone and the rest together in one more
/// run; otherwise each alone. A message no run judged has the verdict Failed.
std::vector<bsfilter::Verdict> JudgeBatch(const MailBatch& batch);

}  // namespace commands
