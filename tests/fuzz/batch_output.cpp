// bsfilter's output about the files it was given by name, which carries what
// a message puts into it: never a crash, a verdict or a taken file only where
// bsfilter's own line for that file is there, and a Message-ID (any bytes but
// a line feed, bare CRs and paths of other files included) never makes more
// than its own file taken. The first input byte picks the exit code; the
// rest is the output. The message's text, cut for bsfilter, is never longer.
#include "bsfilter/BatchOutput.h"
#include "bsfilter/DbStatus.h"
#include "bsfilter/MessageJudgement.h"
#include "filter/IncomingDecision.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kPaths = {"C:/a work/Batch/m0001.eml", "C:/a work/Batch/m0002.eml",
                                         "C:/a work/Batch/m0003.eml"};

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int exitCode = static_cast<int>(data[0] % 4) - 1;
    const std::string output(reinterpret_cast<const char*>(data) + 1, size - 1);

    const std::vector<bsfilter::Verdict> verdicts = bsfilter::ReadJudgedFiles(kPaths, exitCode, output);
    Check(verdicts.size() == kPaths.size());
    for (std::size_t i = 0; i < kPaths.size(); ++i) {
        const bool judged = Holds(output, "combined probability " + kPaths[i] + " ");
        if (verdicts[i] != bsfilter::Verdict::Failed) Check((exitCode == 0 || exitCode == 1) && judged);
        if (verdicts[i] == bsfilter::Verdict::Spam) Check(Holds(output, kPaths[i]));
    }

    const bsfilter::TakenFiles taken = bsfilter::ReadTakenFiles(kPaths, output);
    Check(taken.count <= kPaths.size() && taken.languages.size() == kPaths.size());
    for (std::size_t i = 0; i < kPaths.size(); ++i) {
        if (i >= taken.count) Check(taken.languages[i].empty());
        if (!taken.languages[i].empty()) Check(Holds(output, kPaths[i]));
    }
    if (taken.lastNamedFailed) Check(Holds(output, "update_token_db_one"));
    if (taken.firstUnread) Check(taken.count == 0 && Holds(output, kPaths[0]));

    // The output as the Message-ID of the first file's line.
    std::string messageId = output;
    messageId.erase(std::remove(messageId.begin(), messageId.end(), '\n'), messageId.end());
    const std::string line = "file C - s 20260101000000  " + messageId + " " + kPaths[0] + "\n";
    const bsfilter::TakenFiles forged = bsfilter::ReadTakenFiles(kPaths, line);
    Check(forged.count == 1 && forged.languages[0] == "C" && !forged.lastNamedFailed && !forged.firstUnread);
    Check(bsfilter::ReadFileVerdict(1, line, kPaths[0]) == bsfilter::Verdict::Failed);
    for (const bsfilter::Verdict judged : bsfilter::ReadJudgedFiles(kPaths, 1, line)) {
        Check(judged == bsfilter::Verdict::Failed);
    }

    const bsfilter::Verdict verdict = bsfilter::ReadFileVerdict(exitCode, output, kPaths[1]);
    if (verdict != bsfilter::Verdict::Failed) Check(Holds(output, "combined probability " + kPaths[1] + " "));

    for (const auto& language : bsfilter::ReadLearnedCountsByLanguage(output)) {
        Check(language.second.clean >= 0 && language.second.spam >= 0);
    }

    const std::size_t length = LengthForBsfilter(output);
    Check(length == output.size() || (length + 5 == output.size() && output.compare(length, 5, "\r\n.\r\n") == 0) ||
          (length == 0 && output == ".\r\n"));
    return 0;
}
