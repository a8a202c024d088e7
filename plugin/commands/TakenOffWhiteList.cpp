#include "commands/TakenOffWhiteList.h"

#include "LoadMessage.h"
#include "resources/ResourceIds.h"

namespace commands {

namespace {

constexpr std::size_t kEntriesNamed = 10;

}  // namespace

std::string WithTakenOffWhiteList(std::string text, const std::vector<std::string>& entries) {
    if (entries.empty()) return text;
    std::string named;
    for (std::size_t i = 0; i < entries.size() && i < kEntriesNamed; ++i) named += (i ? ", " : "") + entries[i];
    const unsigned id = entries.size() > kEntriesNamed ? IDS_WHITE_LIST_TAKEN_OFF_MORE : IDS_WHITE_LIST_TAKEN_OFF;
    if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) text += "\r\n";
    return text + LoadMessage(id, static_cast<int>(entries.size()), named.c_str());
}

}  // namespace commands
