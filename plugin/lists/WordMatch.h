#pragma once

#include <optional>
#include <regex>
#include <string>

// The matching engine behind the word lists: a word prepared once for many
// tests, and a tested text whose wide and upper-cased forms are made at most
// once, when an entry first needs them.
namespace lists {

struct CompiledWord {
    bool isRegex = false;
    bool ignoreCase = false;
    /// A regular expression that does not compile; it never matches.
    bool broken = false;
    std::wregex regex;
    /// A plain word, upper-cased when case is ignored.
    std::string word;
};

CompiledWord CompileWord(const std::string& pattern, bool isRegex, bool ignoreCase);

/// A regular expression is searched in the first this many characters of a
/// tested text only: the standard library's search recurses once a character,
/// and a longer text (a spammer's subject of some thousand characters) would
/// overflow the stack of the host's thread.
constexpr std::size_t kMaxRegexTextChars = 1024;

class TestedText {
public:
    explicit TestedText(const std::string& text) : m_text(text) {}

    const std::string& Bytes() const { return m_text; }
    const std::string& Upper();
    /// The wide form, cut to kMaxRegexTextChars characters.
    const std::wstring& Wide();

private:
    const std::string& m_text;
    std::optional<std::string> m_upper;
    std::optional<std::wstring> m_wide;
};

/// Whether the prepared word occurs in the text; a broken expression never does.
bool MatchCompiled(const CompiledWord& word, TestedText& text);

/// Position of the first occurrence of `word` in `text` that begins and ends
/// on character boundaries, or npos.
std::size_t FindWholeChars(const std::string& text, const std::string& word);

/// The wide form of a tested text; each byte or byte pair that is no code
/// page 932 character becomes U+FFFD, which no converted pattern holds.
std::wstring ToWideForMatch(const std::string& text);

}  // namespace lists
