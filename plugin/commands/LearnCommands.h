#pragma once

#include "CallingConvention.h"
#include "bsfilter/Lesson.h"
#include "commands/BatchRunner.h"

#include <cstdint>
#include <string>
#include <vector>

// The commands that teach bsfilter from the selected messages, update its
// database and show its status, and the learning loop that processing as
// spam shares.

void TOLVANE_HOST_CALL OnAddSpam(void* window, std::intptr_t param);
void TOLVANE_HOST_CALL OnAddClean(void* window, std::intptr_t param);
void TOLVANE_HOST_CALL OnSubSpam(void* window, std::intptr_t param);
void TOLVANE_HOST_CALL OnSubClean(void* window, std::intptr_t param);
void TOLVANE_HOST_CALL OnUpdateDb(void* window, std::intptr_t param);
void TOLVANE_HOST_CALL OnShowDbStatus(void* window, std::intptr_t param);

namespace commands {

/// What a learning loop did.
struct LearnOutcome {
    /// Messages bsfilter learned without error.
    int learned = 0;
    /// Messages the host delivered that bsfilter did not learn.
    int notLearned = 0;
    /// The white-list entries of spam senders that left the list (in memory).
    std::vector<std::string> takenOffWhiteList;
    /// Whether spam senders were looked for on the white list.
    bool lookedForSenders = false;
    /// The ids of the messages learned, in order.
    std::vector<std::string> learnedIds;
};

/// Teaches bsfilter the messages of `ids` the `lesson` in batches (ForEachBatch),
/// with a progress step after each batch and a stop at a cancel; a message
/// counts as learned when bsfilter took it (LearnBatch). A learned message loses the
/// spam header (AddClean, SubSpam; unless DontRemoveSpamHeader) or
/// its sender leaves the white list (AddSpam, SubClean; when
/// RemoveSpamFromWhiteList). `processed`, when given, receives every id whose
/// text the host delivered, learned or not, in order.
LearnOutcome LearnMails(const std::vector<std::string>& ids, bsfilter::Lesson lesson,
                        std::vector<std::string>* processed, BatchProgress& progress);

/// `text` with, below it, how many messages bsfilter could not learn, when
/// there were any.
std::string WithNotLearned(std::string text, const LearnOutcome& outcome);

/// "--update" after learning, with the bound of a run that writes the database.
int UpdateBsfilterDb();

}  // namespace commands
