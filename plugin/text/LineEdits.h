#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The bodies of Util::ReplaceAll, Util::FlattenToLine and
// Util::NormalizeLineEnds, for any string type with char bytes. Each makes
// one pass over its input and writes a new text, so the work grows with the
// text's length even for a header folded into hundreds of thousands of lines
// (an edit in place would move the rest of the text at every match).
namespace Util::detail {

template <typename String>
using ViewOf = std::basic_string_view<typename String::value_type, typename String::traits_type>;

template <typename String>
void ReplaceAllIn(String& text, ViewOf<String> oldText, ViewOf<String> newText) {
    if (text.empty() || oldText.empty()) return;
    std::size_t match = text.find(oldText.data(), 0, oldText.size());
    if (match == String::npos) return;
    String result;
    result.reserve(text.size());
    std::size_t from = 0;
    for (; match != String::npos; match = text.find(oldText.data(), from, oldText.size())) {
        result.append(text, from, match - from);
        result.append(newText.data(), newText.size());
        from = match + oldText.size();
    }
    result.append(text, from, String::npos);
    text = std::move(result);
}

template <typename String>
String FlattenToLineOf(ViewOf<String> text) {
    String line;
    line.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const char byte = text[pos];
        if (byte == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') {
            ++pos;
        } else if (byte == '\r' || byte == '\n' || byte == '\t') {
            line.push_back(' ');
        } else {
            line.push_back(byte);
        }
    }
    return line;
}

template <typename String>
void NormalizeLineEndsIn(String& text) {
    String normal;
    normal.reserve(text.size() + text.size() / 8);
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const char byte = text[pos];
        if (byte == '\r' || byte == '\n') {
            // CR LF, a lone CR and a lone LF are each one line end.
            if (byte == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ++pos;
            normal.append("\r\n", 2);
        } else {
            normal.push_back(byte);
        }
    }
    text = std::move(normal);
}

}  // namespace Util::detail
