#pragma once

#include "host/FilterAction.h"

#include <string>
#include <string_view>

/// A filter action for a spam message before it is handed to the host.
struct SpamActionPlan {
    int code = FilterActionNone;
    /// The folder path or header line; empty without an action.
    std::string param;
    /// What the filter returns: 2 after a move, 1 after a header field, 0 for none.
    int result = 0;
};

/// The folder the setting `processSpamMail` moves spam in `mailbox` to:
/// "\!Trash\", the trash of the mailbox a message is in, for GoTrash;
/// SpamFolder (moved into `mailbox` when GoFolderSameRelativeFolderPath) for
/// GoFolder; empty for the other settings.
std::string SpamTargetFolder(int processSpamMail, const std::string& mailbox);

/// `folder` as a full path: one starting with `\` ("\!Trash\") is looked up
/// inside `mailbox`; any other is returned unchanged.
std::string FolderInMailbox(const std::string& folder, const std::string& mailbox);

/// What "ProcessSpamMail" (read now) makes of a spam message that arrived in
/// `mailbox`. Changes nothing.
SpamActionPlan PlanSpamAction(const char* mailbox);

/// Hands `plan` to the host: sets the action code (-1 for none) and, with an
/// action, a parameter text allocated by the host. Returns the plan's result.
int SetFilterAction(const SpamActionPlan& plan, int* action, char** param);

/// Turns the "ProcessSpamMail" setting into a host filter action for a spam
/// message that arrived in `mailbox`: sets the action code (-1 for none) and,
/// with an action, a parameter text allocated by the host. Returns 2 after a
/// move, 1 after a header field, 0 when it set nothing.
int DecideSpamAction(const char* mailbox, int* action, char** param);

/// DecideSpamAction for the message `message`: a header field it already
/// holds with that body is not added again (the commands tag the messages
/// they keep before they ask the host to filter them again); then no action
/// is set and 0 returned.
int DecideSpamActionFor(std::string_view message, const char* mailbox, int* action, char** param);

/// The spam folder moved into the receiving mailbox: its first path
/// component is replaced by `mailbox`. A folder without `\`, or starting with
/// one, is returned unchanged.
std::string MakeSameRelativeFolderPath(const std::string& spamFolder, const std::string& mailbox);
