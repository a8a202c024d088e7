#pragma once

#include "commands/BatchRunner.h"
#include "ui/UserInterface.h"

#include <string>
#include <vector>

// The pieces the commands that run bsfilter share: the check that bsfilter
// can run, the learning loop, and where spam goes when a command moves it.
namespace commands {

/// A box with the OK button that is shown whatever DisableResultMsgbox says.
void ShowAlways(ui::WindowHandle owner, const std::string& text, unsigned captionId, ui::Icon icon);

/// Whether bsfilter can be run; when not, tells the user so (error box owned
/// by `owner`) and returns false.
bool CheckBsfilterAvailable(ui::WindowHandle owner);

/// What a learning loop did.
struct LearnOutcome {
    /// Messages bsfilter learned without error.
    int learned = 0;
    /// Whether a spam sender left the white list (in memory).
    bool whiteListChanged = false;
};

/// Hands the messages of `ids` to bsfilter with `option` ("--add-spam",
/// "--add-clean", "--sub-spam" or "--sub-clean") in batches (ForEachBatch),
/// with a progress step after each batch and a stop at a cancel; a message
/// counts as learned when bsfilter took it (LearnBatch). A learned message loses the
/// spam header ("--add-clean", "--sub-spam"; unless DontRemoveSpamHeader) or
/// its sender leaves the white list ("--add-spam", "--sub-clean"; when
/// RemoveSpamFromWhiteList). `processed`, when given, receives every id whose
/// text the host delivered, learned or not, in order.
LearnOutcome LearnMails(const std::vector<std::string>& ids, const std::string& option,
                        std::vector<std::string>* processed, BatchProgress& progress);

/// "--update" after learning, with the bound of a run that writes the database.
int UpdateBsfilterDb();

/// The folder spam is moved to by the value of ProcessSpamMail: the current mailbox's
/// "!Trash" for GoTrash, SpamFolder (moved into the current mailbox when
/// GoFolderSameRelativeFolderPath) for GoFolder, empty otherwise.
std::string GetSpamTargetFolder(int processSpamMail);

/// The ids joined with "|", as the host takes a list of messages to move.
std::string JoinMailIds(const std::vector<std::string>& ids);

}  // namespace commands
