/*
 * Picks out of a configuration text the option names that keep a run from giving a verdict. Each
 * line is trimmed, its first word cut off, a shortened word turned into the full option name, and
 * that name looked up among the stopping ones. The two tables work in turn: the first settles what
 * a word means, the second whether it matters. Nothing is kept between calls.
 */
#include "bsfilter/ConfigCheck.h"

#include <algorithm>
#include <string_view>

namespace bsfilter {

namespace {

// Every long option of bsfilter 1.0.19: a shortened name means the one
// option it begins, so the whole set decides what a shortened name is.
constexpr const char* kAllOptions[] = {
    "icon-number", "ssl", "ssl-cert", "pop", "tasktray", "pop-proxy-set", "pop-server", "pop-port",
    "pop-proxy-if", "pop-proxy-port", "pop-user", "pop-max-size", "imap", "imap-server", "imap-port",
    "imap-auth", "imap-user", "imap-password", "imap-folder-clean", "imap-folder-spam", "imap-fetch-unseen",
    "imap-fetch-unflagged", "imap-reset-seen-flag", "homedir", "config-file", "pid-file", "db", "max-line",
    "export-clean", "export-spam", "export-probability", "import-clean", "import-spam", "mbox", "jtokenizer",
    "method", "spam-cutoff", "mark-in-token", "max-mail", "min-mail", "show-new-token", "auto-update",
    "update", "add-clean", "add-spam", "sub-clean", "sub-spam", "disable-degeneration", "disable-utf-8",
    "ignore-body", "refer-header", "refer-all-header", "ignore-header", "ignore-plain-text-part",
    "ignore-after-last-atag", "pipe", "insert-revision", "insert-flag", "insert-probability", "header-prefix",
    "mark-spam-subject", "spam-subject-prefix", "list-clean", "list-spam", "show-db-status", "show-process",
    "help", "revision", "quiet", "debug", "verbose",
};

// Compared with the full names ResolveOptionName returns, so an entry must be spelled exactly as
// in kAllOptions; a shortened one would never match.
constexpr const char* kStoppingOptions[] = {
    "quiet", "pipe", "show-db-status", "help", "revision", "update", "add-clean", "add-spam", "sub-clean",
    "sub-spam", "import-clean", "import-spam", "export-clean", "export-spam", "export-probability", "pop", "imap",
};

// Ruby's \s: the blanks a configuration line is trimmed of and split at.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// The option `name` stands for: itself, or the one option it begins; empty
// when it is unknown or begins several.
std::string_view ResolveOptionName(std::string_view name) {
    std::string_view found;
    for (const char* option : kAllOptions) {
        const std::string_view candidate(option);
        // An exact name wins although longer options begin with it, as "pop" does over
        // "pop-server". For this it must stand before them in kAllOptions, or the second longer
        // one would end the search first.
        if (candidate == name) return candidate;
        if (candidate.substr(0, name.size()) != name) continue;
        // A second match makes the name ambiguous: "pi" begins both "pid-file" and "pipe" and
        // gives nothing, while "pip" gives "pipe".
        if (!found.empty()) return {};
        found = candidate;
    }
    return found;
}

bool StopsVerdicts(std::string_view option) {
    return std::any_of(std::begin(kStoppingOptions), std::end(kStoppingOptions),
                       [&](const char* stopping) { return option == stopping; });
}

}  // namespace

std::vector<std::string> FindOptionsThatStopVerdicts(const std::string& configText) {
    std::vector<std::string> found;
    std::size_t start = 0;
    while (start < configText.size()) {
        std::size_t end = configText.find('\n', start);
        if (end == std::string::npos) end = configText.size();
        std::string_view line(configText.data() + start, end - start);
        // Moved on before the line is examined, so that the continue below cannot loop on the same
        // line.
        start = end + 1;

        while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
        if (line.empty() || line.front() == '#') continue;
        std::size_t nameLength = 0;
        while (nameLength < line.size() && !IsBlank(line[nameLength])) ++nameLength;
        const std::string_view name = line.substr(0, nameLength);
        // Stored as written, "q" rather than "quiet". An unknown or ambiguous name resolves to an
        // empty one, which equals no stopping option.
        if (StopsVerdicts(ResolveOptionName(name))) found.emplace_back(name);
    }
    return found;
}

}  // namespace bsfilter
