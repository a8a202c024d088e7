// Loading a word list file of arbitrary bytes, then matching with it: never a
// crash, and every entry keeps the rules of the file format.
#include "lists/WordList.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string native = "/tmp/tolvane-fuzz-wordlist-" + std::to_string(getpid()) + ".txt";
    static const std::string core = "\\tmp\\tolvane-fuzz-wordlist-" + std::to_string(getpid()) + ".txt";
    std::ofstream(native, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    WordList list;
    if (!list.Load(core)) __builtin_trap();
    for (const WordEntry& entry : list.Entries()) {
        if (entry.text.empty() || entry.text.size() > WordList::kMaxWordBytes) __builtin_trap();
        if (entry.text.find_first_of("\t\n") != std::string::npos) __builtin_trap();
        if (entry.target < WordTargetAll || entry.target > WordTargetFromname) __builtin_trap();
    }
    // Matching on short texts only: a backtracking search is exponential in the worst case.
    (void)MatchAny(list, "Re: cheap \x82\x60\x82\x81", "Shop <a@b>");
    return 0;
}
