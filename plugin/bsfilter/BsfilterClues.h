#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// What a judging run with "--debug" tells of its verdict: one line
// "word probability <part> <token> <count> <probability>" for each token that
// counted (without the count in bsfilter's older method), and, where bsfilter
// gives it, "combined probability ... <probability>". The output is bsfilter's
// and is read as outside input: a line that does not parse is counted and
// left out, never guessed at.
namespace bsfilter {

/// One token that counted in bsfilter's verdict, in bsfilter's own encoding.
struct Clue {
    std::string part;
    std::string token;
    /// How often the token occurs; 0 where bsfilter does not say.
    long count = 0;
    /// The token's spam probability, in [0, 1].
    double probability = 0.5;
};

struct DebugReport {
    std::vector<Clue> clues;
    std::optional<double> combinedProbability;
    /// Clue or probability lines left out because they did not parse.
    int unreadable = 0;
};

/// Reads the clue and combined-probability lines of `output`.
DebugReport ReadDebugReport(const std::string& output);

/// `output` without the lines "--debug" adds (tokenizer, language, clue and
/// combined-probability lines): what the same run prints without it.
std::string WithoutDebugLines(const std::string& output);

/// The clues that pushed hardest: towards spam (probability above 0.5,
/// highest first) and towards clean (below 0.5, lowest first), at most
/// `limit` each; ties keep bsfilter's order.
struct StrongestClues {
    std::vector<Clue> spam;
    std::vector<Clue> clean;
};
StrongestClues SelectStrongestClues(const std::vector<Clue>& clues, std::size_t limit);

/// A token for display in code page 932: bsfilter's EUC-JP converted (the
/// NEC special characters and IBM extensions nkf writes included); a byte
/// that is no character, and every control byte and `\`, shown as "\xNN"
/// rather than dropped, and a character code page 932 lacks shown so byte for
/// byte, all its bytes. Cut after `maxChars` characters with "...".
std::string TokenForDisplay(const std::string& token, std::size_t maxChars = 40);

/// A probability as "0.999889" (six decimals).
std::string FormatProbability(double probability);

}  // namespace bsfilter
