#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The host's data folder as hostsim keeps it: "Folder.lst" names the mailbox
// folders; each has a "Mailbox.ini" and one sub-folder per mail folder ("!" in
// front of the special ones, "!!!!Inbox" first); one file per message, with a
// "NAME.flags" file beside it holding "R" once the message is read.
//
// Host folder paths use `\`: "Main.mb\!!!!Inbox\" names a folder of the
// mailbox "Main.mb\"; a path starting with `\` names a folder of the mailbox
// the message arrived in.
namespace hostsim {

constexpr const char* kInboxFolder = "!!!!Inbox";

/// The folder that a host folder path names, for a message of `mailbox`.
std::filesystem::path FolderOf(const std::filesystem::path& dataFolder, const std::string& mailbox,
                               const std::string& hostFolder);

/// A host folder path for printing: mailbox-relative paths made whole.
std::string WholeFolderPath(const std::string& mailbox, const std::string& hostFolder);

/// Stores a message into a folder under a free name based on `name`; returns the file.
std::filesystem::path StoreMessage(const std::filesystem::path& folder, const std::string& name,
                                   const std::string& text, bool read);

/// The mailbox folder names of "Folder.lst".
std::vector<std::string> MailboxNames(const std::filesystem::path& dataFolder);

/// Prints every mailbox, folder and message with its flags and added "X-" header lines.
void PrintMailboxTree(const std::filesystem::path& dataFolder);

/// Reads a whole file ("" when missing).
std::string ReadFile(const std::filesystem::path& path);

}  // namespace hostsim
