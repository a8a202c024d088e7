// Parsing a white list file of arbitrary bytes: never a crash, every entry
// keeps the rules of the file format, and what Serialize writes parses back
// to the same entries.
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
    for (const WhiteListEntry& entry : entries) {
        if (entry.emailAddr.empty() || entry.emailAddr.size() > WhiteList::kMaxAddressBytes) __builtin_trap();
        if (entry.note.size() > WhiteList::kMaxNoteBytes) __builtin_trap();
        // No field can split its line in the file.
        if (entry.emailAddr.find_first_of("\t\r\n") != std::string::npos) __builtin_trap();
        if (entry.note.find_first_of("\t\r\n") != std::string::npos) __builtin_trap();
        if (entry.addrType != (entry.emailAddr.find('@') == std::string::npos ? AddrTypeDomain : AddrTypeEmail)) {
            __builtin_trap();
        }
        if (!list.IsWhiteListed(entry.emailAddr)) __builtin_trap();
    }
    // Every list comes back whole, in byte order of address.
    std::sort(entries.begin(), entries.end(),
              [](const WhiteListEntry& a, const WhiteListEntry& b) { return a.emailAddr < b.emailAddr; });
    WhiteList again;
    again.Parse(list.Serialize());
    if (again.Entries() != entries) __builtin_trap();
    list.Sort();
    return 0;
}
