// Parsing a word list file of arbitrary bytes, then matching with it: never a
// crash, every entry keeps the rules of the file format, and what Serialize
// writes parses back to the same entries.
#include "lists/WordList.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WordList list;
    list.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    std::vector<WordEntry> entries = list.Entries();
    for (const WordEntry& entry : entries) {
        if (entry.text.empty() || entry.text.size() > WordList::kMaxWordBytes) __builtin_trap();
        // No field can split its line in the file.
        if (entry.text.find_first_of("\t\r\n") != std::string::npos) __builtin_trap();
        if (entry.target < WordTargetAll || entry.target > WordTargetFromname) __builtin_trap();
    }
    std::sort(entries.begin(), entries.end(), [](const WordEntry& a, const WordEntry& b) { return a.text < b.text; });
    WordList again;
    again.Parse(list.Serialize());
    if (again.Entries() != entries) __builtin_trap();
    // Matching on short texts only: a backtracking search is exponential in the worst case.
    (void)MatchAny(list, "Re: cheap \x82\x60\x82\x81", "Shop <a@b>");
    return 0;
}
