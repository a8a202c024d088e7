/*
 * Hashes a message down to the number the record knows it by. MessageKey prefers the Message-Id
 * and turns to HeaderBlockKey when that holds nothing but blanks. The header hash leaves out the
 * spam field, so adding or removing that field does not change the key.
 */
#include "record/MessageKey.h"

#include "Util.h"
#include "text/Fnv1a.h"

#include <cstddef>

namespace record {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

/// Whether the line starts the field `name` (any case, then ":").
bool StartsField(std::string_view line, std::string_view name) {
    // The colon must follow the name directly: for "X-Tolvane", "X-Tolvane: yes" matches, while
    // "X-Tolvane-Extra: 1" has '-' at index 9 and does not.
    if (name.empty() || line.size() <= name.size() || line[name.size()] != ':') return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char a = line[i], b = name[i];
        if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
        if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
        if (a != b) return false;
    }
    return true;
}

std::uint64_t HeaderBlockKey(std::string_view message, std::string_view spamFieldName) {
    Util::Fnv1a hash;
    bool skipping = false;
    std::size_t start = 0;
    while (start < message.size()) {
        std::size_t end = message.find('\n', start);
        if (end == std::string_view::npos) end = message.size();
        std::string_view line = message.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = end + 1;
        // An empty line ends the header block, so the body never enters the hash.
        if (line.empty()) break;
        const bool continues = line[0] == ' ' || line[0] == '\t';
        // A folded line keeps the decision made for the line that began its field, so a skipped
        // field is skipped whole.
        if (!continues) skipping = StartsField(line, spamFieldName);
        if (skipping) continue;
        hash.Add(line);
        hash.Add('\n');
    }
    return hash.Value();
}

}  // namespace

std::uint64_t MessageKey(std::string_view message, std::string_view spamFieldName) {
    bool found = false;
    const std::string id = Util::GetHeaderField(message, "Message-Id", &found);
    Util::Fnv1a hash;
    bool any = false;
    for (char c : id) {
        if (IsBlank(c)) continue;
        hash.Add(c);
        any = true;
    }
    return any ? hash.Value() : HeaderBlockKey(message, spamFieldName);
}

}  // namespace record
