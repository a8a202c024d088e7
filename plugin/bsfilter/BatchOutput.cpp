/*
 * Turns the text and exit code of one bsfilter run over many files into a result per file, matched
 * by path and kept at the path's index. ReadJudgedFiles gathers evidence from the output first and
 * consults the exit code afterwards, so a verdict needs both to fit. For learning runs,
 * ReadTakenFiles works out how far the run got; its result goes to CountLanguages, whose counts
 * MessageCountImport turns into import text. Nothing is kept between calls.
 */
#include "bsfilter/BatchOutput.h"

#include "bsfilter/Bsfilter.h"
#include "bsfilter/OutputFields.h"

#include <algorithm>
#include <string_view>

namespace bsfilter {

std::vector<Verdict> ReadJudgedFiles(const std::vector<std::string>& paths, int exitCode,
                                     const std::string& output) {
    std::vector<bool> judged(paths.size(), false);
    std::vector<bool> listed(paths.size(), false);
    ForEachOutputLine(output, [&](std::string_view line, std::string_view) {
        // The whole output is scanned before anything is decided, because a path's own line and
        // its probability line may come in either order.
        for (std::size_t i = 0; i < paths.size(); ++i) {
            if (line == paths[i]) listed[i] = true;
            if (IsCombinedProbabilityOf(line, paths[i])) judged[i] = true;
        }
    });
    bool allJudged = true;
    bool anySpam = false;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        allJudged = allJudged && judged[i];
        // A path that is listed but has no probability line does not count as spam.
        anySpam = anySpam || (judged[i] && listed[i]);
    }
    // With two files, exit code 1 and a probability line for the first alone, this holds: the
    // first gets its verdict and the second stays Failed. The same output with exit code 0 fails
    // every file.
    const bool agrees = exitCode == kBsfilterJudgedSpam    ? allJudged && anySpam
                        : exitCode == kBsfilterJudgedClean ? !(allJudged && anySpam)
                                                           : false;
    std::vector<Verdict> verdicts(paths.size(), Verdict::Failed);
    if (!agrees) return verdicts;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (judged[i]) verdicts[i] = listed[i] ? Verdict::Spam : Verdict::Clean;
    }
    return verdicts;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

/// Whether `line` holds `word` with a blank or the line's end on each side.
bool HoldsAsWord(std::string_view line, std::string_view word) {
    if (word.empty()) return false;
    // The search resumes one byte after a rejected hit: for "m1.eml" in "xm1.eml m1.eml", the hit
    // at 1 follows an "x" and is refused, the one at 8 is accepted.
    for (std::size_t at = line.find(word); at != std::string_view::npos; at = line.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        if ((at == 0 || IsBlank(line[at - 1])) && (end == line.size() || IsBlank(line[end]))) return true;
    }
    return false;
}

}  // namespace

TakenFiles ReadTakenFiles(const std::vector<std::string>& paths, const std::string& output) {
    TakenFiles taken;
    taken.languages.resize(paths.size());
    bool firstInError = false;
    ForEachOutputLine(output, [&](std::string_view line, std::string_view) {
        if (line.substr(0, 5) != "file ") {
            if (line.find("update_token_db_one") != std::string_view::npos) taken.lastNamedFailed = true;
            firstInError = firstInError || (!paths.empty() && HoldsAsWord(line, paths[0]));
            return;
        }
        for (std::size_t i = 0; i < paths.size(); ++i) {
            if (!IsTakenFileLine(line, paths[i])) continue;
            // The highest index counts, not the number of lines: lines for the first and third
            // file give 3, and the second keeps an empty language.
            taken.count = std::max(taken.count, i + 1);
            const std::vector<std::string_view> fields = SplitFields(line);
            if (fields.size() > 2) taken.languages[i] = std::string(fields[1]);
            // The first matching path takes the line, so a path given twice is credited at its
            // first index.
            break;
        }
    });
    taken.firstUnread = taken.count == 0 && firstInError;
    return taken;
}

std::map<std::string, long> CountLanguages(const TakenFiles& taken, std::size_t files) {
    std::map<std::string, long> counts;
    for (std::size_t i = 0; i < files && i < taken.languages.size(); ++i) {
        if (!taken.languages[i].empty()) ++counts[taken.languages[i]];
    }
    return counts;
}

// Counts of 3 for "ja" and a sign of -1 give "ja .internal file_count -3" and a line feed; an
// empty map gives empty text.
std::string MessageCountImport(const std::map<std::string, long>& languages, long sign) {
    std::string text;
    for (const auto& language : languages) {
        text += language.first + " .internal file_count " + std::to_string(sign * language.second) + "\n";
    }
    return text;
}

}  // namespace bsfilter
