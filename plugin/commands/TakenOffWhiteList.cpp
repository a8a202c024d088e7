/*
 * Builds the result-box text for entries taken off the white list and saves the list afterwards.
 */
#include "commands/TakenOffWhiteList.h"

#include "LoadMessage.h"
#include "Paths.h"
#include "lists/LiveLists.h"
#include "resources/ResourceIds.h"
#include "text/Text.h"

namespace commands {

namespace {

constexpr std::size_t kEntriesNamed = 10;

}  // namespace

std::string WithTakenOffWhiteList(std::string text, const std::vector<std::string>& entries) {
    if (entries.empty()) return text;
    std::string named;
    // The names stop at ten but the count passed below is the full one: 12 entries give ten names,
    // the number 12 and the "more" text.
    for (std::size_t i = 0; i < entries.size() && i < kEntriesNamed; ++i) named += (i ? ", " : "") + entries[i];
    const unsigned id = entries.size() > kEntriesNamed ? IDS_WHITE_LIST_TAKEN_OFF_MORE : IDS_WHITE_LIST_TAKEN_OFF;
    Util::EndLine(text);
    return text + LoadMessage(id, static_cast<int>(entries.size()), named.c_str());
}

bool SaveWhiteListAfterTakingOff(bool looked, const std::vector<std::string>& entries) {
    if (!entries.empty()) return SaveLiveWhiteList();
    return !looked || !IsLiveListFileUnread(g_whiteListFile);
}

}  // namespace commands
