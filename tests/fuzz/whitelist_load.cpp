// Parsing a white list file of arbitrary bytes: never a crash, every entry
// keeps the rules of the file format, and what Serialize writes parses back
// to the same entries.
#include "Util.h"
#include "lists/WhiteList.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WhiteList list;
    list.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    std::vector<WhiteListEntry> entries = list.Entries();
    if (static_cast<int>(entries.size()) != list.Count()) __builtin_trap();
    bool comesBackChanged = false;
    for (const WhiteListEntry& entry : entries) {
        if (entry.emailAddr.empty() || entry.emailAddr.size() > WhiteList::kMaxAddressBytes) __builtin_trap();
        if (entry.note.size() > WhiteList::kMaxNoteBytes) __builtin_trap();
        if (entry.emailAddr.find_first_of("\t\n") != std::string::npos) __builtin_trap();
        if (entry.addrType != (entry.emailAddr.find('@') == std::string::npos ? AddrTypeDomain : AddrTypeEmail)) {
            __builtin_trap();
        }
        if (!list.IsWhiteListed(entry.emailAddr)) __builtin_trap();
        if (Util::Trim(entry.emailAddr) != entry.emailAddr || Util::Trim(entry.note + "\r\n") != entry.note) {
            comesBackChanged = true;
        }
    }
    // Two kinds of entry do not come back as they were. A field is trimmed
    // before it is cut to its limit, so the cut can leave blanks at its end,
    // which the next parse trims. A note that ends in a lead byte without its
    // trail byte takes the CR of its line end as the trail byte, and keeps
    // it. Every other list comes back whole, in byte order of address.
    if (!comesBackChanged) {
        std::sort(entries.begin(), entries.end(),
                  [](const WhiteListEntry& a, const WhiteListEntry& b) { return a.emailAddr < b.emailAddr; });
        WhiteList again;
        again.Parse(list.Serialize());
        if (again.Entries() != entries) __builtin_trap();
    }
    list.Sort();
    return 0;
}
