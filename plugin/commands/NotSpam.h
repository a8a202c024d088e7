#pragma once

#include "CallingConvention.h"
#include "commands/BatchRunner.h"
#include "ui/UserInterface.h"

#include <cstdint>
#include <string>
#include <vector>

// "Not spam": good mail that was taken for spam put right in one step. The
// wrong lesson is taken back where the record shows one ("--sub-spam", once
// for each lesson that stands), every message is taught clean ("--add-clean",
// the spam header coming off as that option takes it off) unless it stands
// taught clean already, the database is updated once, the messages
// go back to their mailbox's inbox in one move, and one box tells what was
// done and offers to put the senders on the white list.

void TOLVANE_HOST_CALL OnNotSpam(void* window, std::intptr_t param);

namespace commands {

/// What the command did.
struct NotSpamOutcome {
    /// Messages whose teaching as spam bsfilter took back.
    int takenBack = 0;
    /// Messages bsfilter learned as clean.
    int taught = 0;
    /// Messages handed to the host's move to the inbox.
    int moved = 0;
    /// Messages standing taught clean already, not taught again (but moved).
    int alreadyClean = 0;
    /// Messages of which the record cannot tell whether they stand taught as
    /// spam, taught clean only.
    int unknown = 0;
    /// Whether "--update" ran and failed.
    bool updateFailed = false;
};

/// The command's work on `ids` after its start, with `progress` open: the
/// teaching, the update, the move, and the result box with its white-list
/// question, shown through `userInterface` over `owner`. The progress is
/// closed before the box.
NotSpamOutcome NotSpamMails(ui::UserInterface& userInterface, ui::WindowHandle owner,
                            const std::vector<std::string>& ids, BatchProgress& progress);

/// The command on the one message `id`, as the one-message test's report
/// runs it from its button: bsfilter checked, no confirmation (the button
/// was the user's choice), then NotSpamMails.
void NotSpamOneMail(ui::UserInterface& userInterface, ui::WindowHandle owner, const std::string& id);

}  // namespace commands
