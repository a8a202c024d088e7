#pragma once

#include <optional>
#include <string>
#include <vector>

// Judge and process goes by bsfilter alone; its result says which of the
// messages it judged spam the white list or the OK words would have let
// through on arrival, so that moving a friend's mail never looks like a fault.
namespace commands {

/// The sender of `source` when the white list or the OK words (with their
/// switch on) would have let it through on arrival: its address, or its
/// decoded From when it has none; nothing otherwise. Reads the live lists, so
/// it is asked before a command takes the sender off the white list.
std::optional<std::string> SenderTheListsLetThrough(const std::string& source);

/// `text` and, when `messages` is not 0, a line below it with that count and
/// the first ten of `senders` (each named once).
std::string WithOverriddenLists(std::string text, int messages, const std::vector<std::string>& senders);

}  // namespace commands
