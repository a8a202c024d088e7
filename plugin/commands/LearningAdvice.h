#pragma once

#include <string>

namespace commands {

/// The line that tells the user bsfilter has learned too few spam or clean
/// messages (fewer than MinLearnedMails) by bsfilter's "--show-db-status"
/// output `status`; empty when both classes have enough or the output gives
/// no counts.
std::string LearningShortfallLine(const std::string& status);

/// One line a language that `status` reports, with the messages learned as
/// spam and as clean labelled, each line ending in CR LF; empty when the
/// output gives no counts.
std::string LearnedByLanguageLines(const std::string& status);

}  // namespace commands
