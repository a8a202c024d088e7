#pragma once

#include "bsfilter/MessageJudgement.h"

#include <string>

namespace commands {

/// The one-message test's explanation of a message.
struct VerdictExplanation {
    /// Its first lines, one story: what bsfilter says (its probability beside
    /// its own cutoff, and the unsure band when on), what happens to the
    /// message on arrival and why, and what judge and process would do.
    std::string summary;
    /// The incoming decision step by step, then bsfilter's strongest clues.
    std::string details;
};

/// Explains `message`, which sits in `mailbox`, as incoming filtering would
/// take it now with the current settings and lists, with `judgement` as
/// bsfilter's verdict (a failed run shows its exit code) and its probability
/// and clues read from `debugOutput`, the same run's "--debug" output.
/// Folders are named by the host's display names. Lines end with CR LF.
/// Changes nothing.
VerdictExplanation ExplainVerdict(const std::string& message, const std::string& mailbox,
                                  const bsfilter::Judgement& judgement, const std::string& debugOutput);

}  // namespace commands
