#include "lists/WordMatch.h"

#include "text/Cp932.h"
#include "text/Cp932Case.h"
#include "platform/TextConversion.h"

namespace lists {

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

}  // namespace

std::wstring ToWideForMatch(const std::string& text) {
    std::wstring wide;
    if (platform::Cp932ToWide(text, wide)) return wide;
    // Some character does not convert: convert one character at a time.
    wide.clear();
    std::wstring one;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = cp932::CharLength(text, pos);
        if (platform::Cp932ToWide(text.substr(pos, length), one)) {
            wide += one;
        } else {
            wide += kReplacement;
        }
        pos += length;
    }
    return wide;
}

const std::string& TestedText::Upper() {
    if (!m_upper) m_upper = cp932::ToUpper(m_text);
    return *m_upper;
}

const std::wstring& TestedText::Wide() {
    if (!m_wide) {
        m_wide = ToWideForMatch(m_text);
        if (m_wide->size() > kMaxRegexTextChars) m_wide->resize(kMaxRegexTextChars);
    }
    return *m_wide;
}

std::size_t FindWholeChars(const std::string& text, const std::string& word) {
    if (word.empty()) return 0;
    for (std::size_t pos = 0; pos + word.size() <= text.size(); pos += cp932::CharLength(text, pos)) {
        if (text.compare(pos, word.size(), word) != 0) continue;
        std::size_t end = pos;
        while (end < pos + word.size()) end += cp932::CharLength(text, end);
        if (end == pos + word.size()) return pos;
    }
    return std::string::npos;
}

namespace {

// The standard library reads the number of a back-reference ("\12") or of a
// repetition count ("{3,12}") without a bound and overflows on a long run of
// digits. No pattern can mean a number that large, so one is taken as an error.
bool HasOverlongNumber(const std::wstring& pattern) {
    constexpr std::size_t kMaxDigits = 9;
    auto isDigit = [](wchar_t c) { return c >= L'0' && c <= L'9'; };
    auto digitsAt = [&](std::size_t at) {
        std::size_t count = 0;
        while (at + count < pattern.size() && isDigit(pattern[at + count])) ++count;
        return count;
    };
    bool inClass = false;
    bool inBraces = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const wchar_t c = pattern[i];
        if (c == L'\\') {
            if (digitsAt(i + 1) > kMaxDigits) return true;
            ++i;  // the escaped character
        } else if (inClass) {
            if (c == L']') inClass = false;
        } else if (c == L'[') {
            inClass = true;
        } else if (c == L'{') {
            inBraces = true;
        } else if (c == L'}') {
            inBraces = false;
        } else if (inBraces && isDigit(c)) {
            const std::size_t digits = digitsAt(i);
            if (digits > kMaxDigits) return true;
            i += digits - 1;
        }
    }
    return false;
}

}  // namespace

CompiledWord CompileWord(const std::string& pattern, bool isRegex, bool ignoreCase) {
    CompiledWord compiled;
    compiled.isRegex = isRegex;
    compiled.ignoreCase = ignoreCase;
    if (!isRegex) {
        compiled.word = ignoreCase ? cp932::ToUpper(pattern) : pattern;
        return compiled;
    }
    std::wstring widePattern;
    if (!platform::Cp932ToWide(pattern, widePattern) || HasOverlongNumber(widePattern)) {
        // A pattern that cannot be read, or not safely, cannot be compiled.
        compiled.broken = true;
        return compiled;
    }
    try {
        auto flags = std::regex_constants::ECMAScript;
        if (ignoreCase) flags |= std::regex_constants::icase;
        compiled.regex.imbue(platform::CaseFoldingLocale());
        // The standard library's automaton walk (its polynomial mode) takes
        // time in proportion to the text; backtracking can take for ever on a
        // pattern like "A****.*****B", and a typed word must never hang the
        // judgement of incoming mail. Only a pattern with a back-reference
        // needs backtracking.
        try {
            compiled.regex.assign(widePattern, flags | std::regex_constants::__polynomial);
        } catch (const std::regex_error& error) {
            if (error.code() != std::regex_constants::error_complexity) throw;
            compiled.regex.assign(widePattern, flags);
        }
    } catch (const std::exception&) {
        compiled.broken = true;
    }
    return compiled;
}

bool MatchCompiled(const CompiledWord& word, TestedText& text) {
    if (!word.isRegex) {
        return FindWholeChars(word.ignoreCase ? text.Upper() : text.Bytes(), word.word) != std::string::npos;
    }
    if (word.broken) return false;
    try {
        return std::regex_search(text.Wide(), word.regex);
    } catch (const std::exception&) {
        // The engine gave up (too complex a search): no match.
        return false;
    }
}

}  // namespace lists
