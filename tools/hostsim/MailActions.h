#pragma once

#include <filesystem>
#include <string>

// What the host does to stored messages when the plug-in or its own filters
// ask: mark, rewrite, move, and run the filters again over the selection.
namespace hostsim {

/// The host path of the mailbox a stored message is in ("Main.mb\"), from
/// its place below the data folder; empty for a message outside it.
std::string MailboxOf(const std::filesystem::path& dataFolder, const std::filesystem::path& message);

/// Moves a message file (and its flags) into `folder`; returns its new path.
std::filesystem::path MoveMessage(const std::filesystem::path& message, const std::filesystem::path& folder);

/// Sets or clears the read mark of a stored message.
void SetRead(const std::filesystem::path& message, bool read);

}  // namespace hostsim
