// Loading a white list file of arbitrary bytes: never a crash, and every entry
// keeps the rules of the file format.
#include "lists/WhiteList.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string native = "/tmp/tolvane-fuzz-whitelist-" + std::to_string(getpid()) + ".txt";
    static const std::string core = "\\tmp\\tolvane-fuzz-whitelist-" + std::to_string(getpid()) + ".txt";
    std::ofstream(native, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    WhiteList list;
    if (!list.Load(core)) __builtin_trap();
    const std::vector<WhiteListEntry> entries = list.Entries();
    if (static_cast<int>(entries.size()) != list.Count()) __builtin_trap();
    for (const WhiteListEntry& entry : entries) {
        if (entry.emailAddr.empty() || entry.emailAddr.size() > WhiteList::kMaxAddressBytes) __builtin_trap();
        if (entry.note.size() > WhiteList::kMaxNoteBytes) __builtin_trap();
        if (entry.emailAddr.find_first_of("\t\n") != std::string::npos) __builtin_trap();
        if (entry.addrType != (entry.emailAddr.find('@') == std::string::npos ? AddrTypeDomain : AddrTypeEmail)) {
            __builtin_trap();
        }
        if (!list.IsWhiteListed(entry.emailAddr)) __builtin_trap();
    }
    list.Sort();
    return 0;
}
