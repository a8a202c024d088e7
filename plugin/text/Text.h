#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text helpers for code page 932 byte strings. A character is one single byte
// or a lead byte with its trail byte; a lead byte that ends a text counts as
// one character on its own, so no walk ever steps past the end.
namespace Util {

/// The blanks most callers trim.
constexpr const char* kBlanks = " \t\r\n";

/// `text` without the leading and trailing characters that are in `set`.
/// Double-byte characters in `set` match only the same double-byte character;
/// single bytes only the same single-byte character (never a trail byte).
std::string Trim(std::string_view text, std::string_view set = kBlanks);
/// The same for a pointer that may be null; null gives an empty text.
std::string Trim(const char* text, const char* set = kBlanks);

/// Replaces every occurrence of `oldText` in `text`, searching byte-wise from
/// the start and going on after each inserted `newText`, so an inserted text is
/// never searched again. An empty `text` or `oldText` changes nothing.
void ReplaceAll(std::string& text, std::string_view oldText, std::string_view newText);

/// The text as one line, for a field of a list file: every CR LF pair removed
/// (a folded header line joined as incoming filtering joins it), then every
/// remaining CR, LF and TAB turned into a space. Byte-wise: none of the three
/// is ever a trail byte.
std::string FlattenToLine(std::string_view text);

/// Makes every line end CR LF: lone CR and lone LF become CR LF.
void NormalizeLineEnds(std::string& text);

/// Adds CR LF to `text` unless it ends with one, so that a line can follow.
inline void EndLine(std::string& text) {
    if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) text += "\r\n";
}

/// Byte position of the first match of `pattern` in `text` at or after `start`,
/// ASCII letters compared without regard to case; npos when there is none.
std::size_t FindTextNoCase(std::string_view text, std::string_view pattern, std::size_t start = 0);

/// The first `maxBytes` bytes of `text`, one byte fewer when the cut would
/// leave the lead byte of a double-byte character at the end.
std::string CutToBytes(std::string_view text, std::size_t maxBytes);

/// "True" or "False".
const char* BoolToText(bool value);

}  // namespace Util
