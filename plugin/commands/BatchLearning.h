#pragma once

#include "bsfilter/Lesson.h"
#include "commands/MailBatch.h"

#include <string>
#include <vector>

// Teaching bsfilter the messages of one batch, and mending the database's
// message count after a run of several that failed part-way.
namespace commands {

/// What a learning run of several messages has before the files' paths:
/// "--show-process" and the lesson's option. ForEachBatch fits the files after it.
std::string LearningOptions(bsfilter::Lesson lesson);

/// Teaches bsfilter the messages of a batch the `lesson`; whether each was
/// learned, in the batch's order. A batch of one goes to standard input and is
/// learned when bsfilter exits 0; several go in one run with "--show-process",
/// which names each message just before bsfilter adds its tokens.
///
/// When such a run fails, it failed on the last message it named when its
/// error says so (TakenFiles::lastNamedFailed), else on the next one, or on the
/// first when it named none but its error names that file
/// (TakenFiles::firstUnread: gone, or held by another program). The messages
/// before that one are learned: their tokens are in the database, but bsfilter
/// writes its message count only at a good end, so their count is imported on
/// its own ("--sub-*": taken off as far as the database holds it). The rest go
/// again in a run of their own, so no message is learned twice. A failed run
/// that names none of them counts for none and is logged at ERROR.
std::vector<bool> LearnBatch(const MailBatch& batch, bsfilter::Lesson lesson);

}  // namespace commands
