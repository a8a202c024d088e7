#pragma once

#include "CallingConvention.h"

#include <cstdint>
#include <string>
#include <vector>

// The commands that treat selected messages as spam or judge them again:
// process as spam, judge and process, the one-message test, and the spam
// header's removal.

void TOLVANE_HOST_CALL OnProcessAsSpam(void* window, std::intptr_t param);
void TOLVANE_HOST_CALL OnJudgeAndProcess(void* window, std::intptr_t param);
void TOLVANE_HOST_CALL OnJudgeOneMail(void* window, std::intptr_t param);
void TOLVANE_HOST_CALL OnRemoveSpamHeader(void* window, std::intptr_t param);

namespace commands {

/// The folder spam is moved to by the value of ProcessSpamMail: the current mailbox's
/// "!Trash" for GoTrash, SpamFolder (moved into the current mailbox when
/// GoFolderSameRelativeFolderPath) for GoFolder, empty otherwise.
std::string GetSpamTargetFolder(int processSpamMail);

/// The ids joined with "|", as the host takes a list of messages to move.
std::string JoinMailIds(const std::vector<std::string>& ids);

}  // namespace commands
