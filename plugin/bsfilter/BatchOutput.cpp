#include "bsfilter/BatchOutput.h"

#include "bsfilter/Bsfilter.h"
#include "bsfilter/OutputFields.h"

#include <algorithm>
#include <string_view>

namespace bsfilter {

std::vector<std::optional<bool>> ReadJudgedFiles(const std::vector<std::string>& paths, int exitCode,
                                                 const std::string& output) {
    std::vector<bool> judged(paths.size(), false);
    std::vector<bool> listed(paths.size(), false);
    ForEachOutputLine(output, [&](std::string_view line, std::string_view) {
        for (std::size_t i = 0; i < paths.size(); ++i) {
            if (line == paths[i]) listed[i] = true;
            if (IsCombinedProbabilityOf(line, paths[i])) judged[i] = true;
        }
    });
    bool allJudged = true;
    bool anySpam = false;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        allJudged = allJudged && judged[i];
        anySpam = anySpam || (judged[i] && listed[i]);
    }
    const bool agrees = exitCode == kBsfilterJudgedSpam    ? allJudged && anySpam
                        : exitCode == kBsfilterJudgedClean ? !(allJudged && anySpam)
                                                           : false;
    std::vector<std::optional<bool>> verdicts(paths.size());
    if (!agrees) return verdicts;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (judged[i]) verdicts[i] = listed[i];
    }
    return verdicts;
}

TakenFiles ReadTakenFiles(const std::vector<std::string>& paths, const std::string& output) {
    TakenFiles taken;
    taken.languages.resize(paths.size());
    ForEachOutputLine(output, [&](std::string_view line, std::string_view) {
        if (line.substr(0, 5) != "file ") {
            if (line.find("update_token_db_one") != std::string_view::npos) taken.lastNamedFailed = true;
            return;
        }
        for (std::size_t i = 0; i < paths.size(); ++i) {
            if (!IsTakenFileLine(line, paths[i])) continue;
            taken.count = std::max(taken.count, i + 1);
            const std::vector<std::string_view> fields = SplitFields(line);
            if (fields.size() > 2) taken.languages[i] = std::string(fields[1]);
            break;
        }
    });
    return taken;
}

std::map<std::string, long> CountLanguages(const TakenFiles& taken, std::size_t files) {
    std::map<std::string, long> counts;
    for (std::size_t i = 0; i < files && i < taken.languages.size(); ++i) {
        if (!taken.languages[i].empty()) ++counts[taken.languages[i]];
    }
    return counts;
}

std::string MessageCountImport(const std::map<std::string, long>& languages, long sign) {
    std::string text;
    for (const auto& language : languages) {
        text += language.first + " .internal file_count " + std::to_string(sign * language.second) + "\n";
    }
    return text;
}

}  // namespace bsfilter
