#include "filter/CommandVerdicts.h"

#include "filter/IncomingDecision.h"
#include "text/Fnv1a.h"

#include <mutex>

namespace {

// The host may filter incoming mail on another thread while a command's call
// runs; it sees the same verdicts, which are bsfilter's for the same bytes.
std::mutex g_lock;
const CommandVerdicts* g_current = nullptr;

}  // namespace

CommandVerdicts::Key CommandVerdicts::KeyOf(std::string_view message) {
    const std::string_view read = message.substr(0, LengthForBsfilter(message));
    // With the length, two texts of one selection sharing a key is not to be expected.
    return {Util::Fnv1aOf(read), read.size()};
}

void CommandVerdicts::Remember(std::string_view message, bsfilter::Verdict verdict) {
    m_verdicts[KeyOf(message)] = {verdict};
}

std::optional<CommandVerdict> CommandVerdicts::Find(std::string_view message) const {
    const auto found = m_verdicts.find(KeyOf(message));
    if (found == m_verdicts.end()) return std::nullopt;
    return found->second;
}

CommandVerdictsScope::CommandVerdictsScope(const CommandVerdicts& verdicts) {
    std::lock_guard<std::mutex> hold(g_lock);
    g_current = &verdicts;
}

CommandVerdictsScope::~CommandVerdictsScope() {
    std::lock_guard<std::mutex> hold(g_lock);
    g_current = nullptr;
}

std::optional<CommandVerdict> FindCommandVerdict(std::string_view message) {
    std::lock_guard<std::mutex> hold(g_lock);
    if (!g_current) return std::nullopt;
    return g_current->Find(message);
}
