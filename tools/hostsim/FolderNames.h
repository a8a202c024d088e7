#pragma once

#include <filesystem>
#include <string>

namespace hostsim {

/// The name the host shows for a folder path relative to its data folder (code
/// page 932, `\` separators, a final `\`): for a mailbox of "Folder.lst" its
/// folder name without ".mb" ("Main.mb\" is "Main"); for a folder the mailbox
/// in brackets, then the names from the mailbox down joined by "/", special
/// folders by their Japanese names and other "!" folders without their "!"
/// ("Main.mb\!!!!Inbox\!Spam\" is "[Main] 受信箱/Spam"). False for a path that
/// names no existing mailbox or folder.
bool FolderDisplayName(const std::filesystem::path& dataFolder, const std::string& relative, std::string& name);

}  // namespace hostsim
