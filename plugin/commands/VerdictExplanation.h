#pragma once

#include <string>

namespace commands {

/// The one-message test's explanation of `message`, which sits in `mailbox`:
/// the incoming decision step by step as incoming filtering would take it now
/// with the current settings and lists, with `bsfilterResult` as bsfilter's
/// verdict, and bsfilter's strongest clues read from `debugOutput`, the same
/// run's "--debug" output. Lines end with CR LF. Changes nothing.
std::string ExplainVerdict(const std::string& message, const std::string& mailbox, int bsfilterResult,
                           const std::string& debugOutput);

}  // namespace commands
