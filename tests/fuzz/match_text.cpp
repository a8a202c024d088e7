// Matching arbitrary pattern bytes against arbitrary text bytes, as regular
// expressions and as plain words: never a crash, and the error output agrees
// with the result.
#include "text/Cp932.h"
#include "lists/WordList.h"
#include "lists/WordMatch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const bool isRegex = data[0] & 1;
    const bool ignoreCase = data[0] & 2;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    // The first LF parts the pattern from the tested text.
    const std::size_t cut = rest.find('\n');
    const std::string pattern = rest.substr(0, cut);
    const std::string text = cut == std::string::npos ? std::string() : rest.substr(cut + 1);
    // The library's search backtracks, exponentially in the worst case: with
    // nested quantifiers even an empty text can take minutes. Such patterns
    // are only compiled.
    if (isRegex && (text.size() > 16 || pattern.size() > 40)) return 0;
    // The library's compiler reads a repeat count or back-reference number
    // into a long without a bound: a run of more digits overflows inside it.
    std::size_t digits = 0;
    for (char c : pattern) {
        digits = c >= '0' && c <= '9' ? digits + 1 : 0;
        if (isRegex && digits > 9) return 0;
    }
    if (isRegex && std::count_if(pattern.begin(), pattern.end(), [](char c) {
                       return c == '*' || c == '+' || c == '?' || c == '{';
                   }) > 1) {
        (void)lists::CompileWord(pattern, true, ignoreCase);
        return 0;
    }
    std::string error;
    bool errorFlag = false;
    const bool match = MatchText(pattern, text, isRegex, ignoreCase, error, errorFlag);
    if (errorFlag && (match || error != "regular expression error" || !isRegex)) __builtin_trap();
    if (!errorFlag && !error.empty()) __builtin_trap();
    // A plain word made of whole characters is found at the start of a text that begins with it.
    std::size_t last = 0;
    for (std::size_t pos = 0; pos < pattern.size(); pos += cp932::CharLength(pattern, pos)) last = pos;
    const bool endsWithLoneLead =
        !pattern.empty() && last == pattern.size() - 1 && cp932::IsLeadByte(static_cast<unsigned char>(pattern[last]));
    if (!isRegex && !endsWithLoneLead && !MatchText(pattern, pattern + text, false, ignoreCase, error, errorFlag)) {
        __builtin_trap();
    }
    return 0;
}
