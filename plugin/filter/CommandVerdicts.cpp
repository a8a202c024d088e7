#include "filter/CommandVerdicts.h"

#include "text/Fnv1a.h"

#include <mutex>

namespace {

// The host may filter incoming mail on another thread while a command's call
// runs; it sees the same verdicts, which are bsfilter's for the same bytes.
std::mutex g_lock;
const CommandVerdicts* g_current = nullptr;

}  // namespace

CommandVerdicts::Key CommandVerdicts::KeyOf(std::string_view text) {
    // With the length, two texts of one selection sharing a key is not to be expected.
    return {Util::Fnv1aOf(text), text.size()};
}

void CommandVerdicts::Remember(std::string_view text, int bsfilterResult) { m_verdicts[KeyOf(text)] = bsfilterResult; }

std::optional<int> CommandVerdicts::Find(std::string_view text) const {
    const auto found = m_verdicts.find(KeyOf(text));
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

std::optional<int> FindCommandVerdict(std::string_view text) {
    std::lock_guard<std::mutex> hold(g_lock);
    if (!g_current) return std::nullopt;
    return g_current->Find(text);
}
