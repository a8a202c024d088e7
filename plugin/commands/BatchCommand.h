#pragma once

#include "bsfilter/BsfilterFiles.h"
#include "commands/BatchRunner.h"
#include "ui/UserInterface.h"

#include <functional>
#include <string>
#include <vector>

// How every batch command starts, and the boxes the bsfilter commands show
// whatever the settings say.
namespace commands {

/// What a batch command asks before it starts.
struct BatchCommandStart {
    std::string confirmation;
    /// The confirmation's title and the progress dialog's.
    std::string caption;
    /// Whether the command runs bsfilter, which must be there first.
    bool needsBsfilter = false;
};

/// The part of a command after its start: works through the selection,
/// ends the progress (BeginPostProcessing, Close) and reports.
using BatchCommandBody = std::function<void(const std::vector<std::string>& selected, BatchProgress& progress)>;

/// The start every batch command shares, then `body`, all shown through
/// `userInterface`: with `needsBsfilter` the check that bsfilter can run
/// (CheckBsfilterAvailable), the confirmation (ConfirmMailCommand), the
/// selection's snapshot, and the progress over the host's disabled main
/// window at 0 of the selection. The progress is closed
/// when the body returns or throws. False when the command stopped before
/// its body.
bool RunBatchCommand(ui::UserInterface& userInterface, ui::WindowHandle owner, const BatchCommandStart& start,
                     const BatchCommandBody& body);

/// What a command's result text is formatted with.
enum class ResultArguments { Count, SelectionAndCount };

/// The whole sequence for a command with a plain action per message: the
/// start, each message through `action` (ForEachMessage), `finishing`, the
/// post-processing phase, the dialog closed and the result shown
/// (ShowMailCommandResult). The count; -1 when the user did not confirm.
int RunMailCommand(ui::UserInterface& userInterface, ui::WindowHandle owner, const MailCommandTexts& texts,
                   const MailAction& action, const FinishingAction& finishing, ResultArguments arguments);
/// The same for an action on the source alone, the result formatted with the count.
int RunMailCommand(ui::UserInterface& userInterface, ui::WindowHandle owner, const MailCommandTexts& texts,
                   const MessageAction& action, const FinishingAction& finishing);

/// A box with the OK button that is shown whatever DisableResultMsgbox says.
void ShowAlways(ui::Dialogs& dialogs, ui::WindowHandle owner, const std::string& text, unsigned captionId,
                ui::Icon icon);

/// Each file bsfilter is run from, under a heading, and whether it is there.
std::string BsfilterFilesText(const std::vector<bsfilter::NeededFile>& files);

/// Whether bsfilter can be run; when not, tells the user so, with the files
/// looked for and which of them are missing (error box owned by `owner`),
/// and returns false.
bool CheckBsfilterAvailable(ui::Dialogs& dialogs, ui::WindowHandle owner);

}  // namespace commands
