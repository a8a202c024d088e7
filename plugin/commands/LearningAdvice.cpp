/*
 * Turns bsfilter's database status text into at most one line of advice: the learned counts are
 * read from it and compared with the configured minimum, and the shortfall found picks the message
 * to load.
 */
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

}  // namespace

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
