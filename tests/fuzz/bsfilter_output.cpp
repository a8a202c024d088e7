// bsfilter's output read as the one-message test and the status read it:
// never a crash, every clue's probability in [0, 1], the clues chosen each
// way ordered as stated, and a token's display never empty when it is not.
#include "bsfilter/BsfilterClues.h"
#include "bsfilter/DbStatus.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string output(reinterpret_cast<const char*>(data), size);
    const bsfilter::DebugReport report = bsfilter::ReadDebugReport(output);
    for (const bsfilter::Clue& clue : report.clues) {
        if (!(clue.probability >= 0.0 && clue.probability <= 1.0)) std::abort();
        if (!clue.token.empty() && bsfilter::TokenForDisplay(clue.token).empty()) std::abort();
    }
    if (report.combinedProbability && !(*report.combinedProbability >= 0.0 && *report.combinedProbability <= 1.0)) {
        std::abort();
    }
    const bsfilter::StrongestClues strongest = bsfilter::SelectStrongestClues(report.clues, 10);
    for (std::size_t i = 1; i < strongest.spam.size(); ++i) {
        if (strongest.spam[i - 1].probability < strongest.spam[i].probability) std::abort();
    }
    for (std::size_t i = 1; i < strongest.clean.size(); ++i) {
        if (strongest.clean[i - 1].probability > strongest.clean[i].probability) std::abort();
    }
    if (bsfilter::WithoutDebugLines(output).size() > output.size()) std::abort();
    if (const auto counts = bsfilter::ReadLearnedCounts(output)) {
        if (counts->clean < 0 || counts->spam < 0) std::abort();
    }
    bsfilter::TokenForDisplay(output, 64);
    return 0;
}
