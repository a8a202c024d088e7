#include "commands/LearningAdvice.h"

#include "LoadMessage.h"
#include "bsfilter/DbStatus.h"
#include "config/Settings.h"
#include "resources/ResourceIds.h"

namespace commands {

namespace {

// The counts as the string table's "%d" takes them; a database past int's
// range has learned enough.
int AsInt(long long count) { return count > 2000000000LL ? 2000000000 : static_cast<int>(count); }

// bsfilter's own names for its databases: "ja" for Japanese, "C" for the rest.
std::string LanguageName(const std::string& language) {
    if (language == "ja") return LoadMessage(IDS_DB_LANGUAGE_JAPANESE);
    if (language == "C") return LoadMessage(IDS_DB_LANGUAGE_OTHER);
    return language;
}

}  // namespace

std::string LearnedByLanguageLines(const std::string& status) {
    std::string lines;
    for (const bsfilter::LanguageCounts& counts : bsfilter::ReadLearnedByLanguage(status)) {
        lines += LoadMessage(IDS_DB_LEARNED_BY_LANGUAGE, LanguageName(counts.language).c_str(), AsInt(counts.spam),
                             AsInt(counts.clean)) +
                 "\r\n";
    }
    return lines;
}

std::string LearningShortfallLine(const std::string& status) {
    const std::optional<bsfilter::LearnedCounts> counts = bsfilter::ReadLearnedCounts(status);
    if (!counts) return {};
    const int minimum = g_kestroProfile.GetMinLearnedMails();
    const bsfilter::LearningShortfall shortfall = bsfilter::FindShortfall(*counts, minimum);
    // Both must be tested first: with 3 spam and 5 clean against a minimum of 10, the spam test
    // below would match and leave the clean count out.
    if (shortfall.spam && shortfall.clean) {
        return LoadMessage(IDS_DB_SHORT_OF_BOTH, AsInt(counts->spam), AsInt(counts->clean), minimum);
    }
    if (shortfall.spam) return LoadMessage(IDS_DB_SHORT_OF_SPAM, AsInt(counts->spam), minimum);
    if (shortfall.clean) return LoadMessage(IDS_DB_SHORT_OF_CLEAN, AsInt(counts->clean), minimum);
    return {};
}

}  // namespace commands
