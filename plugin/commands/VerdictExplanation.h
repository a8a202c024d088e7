#pragma once

#include "bsfilter/MessageJudgement.h"

#include <string>

namespace commands {

/// The one-message test's explanation of `message`, which sits in `mailbox`:
/// the incoming decision step by step as incoming filtering would take it now
/// with the current settings and lists, with `judgement` as bsfilter's
/// verdict (a failed run shows its exit code), and bsfilter's strongest clues
/// read from `debugOutput`, the same run's "--debug" output. Lines end with
/// CR LF. Changes nothing.
std::string ExplainVerdict(const std::string& message, const std::string& mailbox,
                           const bsfilter::Judgement& judgement, const std::string& debugOutput);

}  // namespace commands
