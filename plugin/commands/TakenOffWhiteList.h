#pragma once

#include <string>
#include <vector>

// The line a command's result box adds when the command took spam senders
// off the white list, so that no entry goes without the user seeing it.
namespace commands {

/// `text` and, when `entries` is not empty, a line below it naming how many
/// entries went and the first ten of them.
std::string WithTakenOffWhiteList(std::string text, const std::vector<std::string>& entries);

/// Saves the white list after a command took the spam senders `entries` off
/// it; false when that save failed. When the command `looked` for senders
/// while the list's file could not be read, the file's entries were never
/// looked at: false too, so that the failure box says so.
bool SaveWhiteListAfterTakingOff(bool looked, const std::vector<std::string>& entries);

}  // namespace commands
