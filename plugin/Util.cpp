/*
 * Works on mail text in code page 932: trims and cuts it, finds header fields in a raw message,
 * has their MIME words decoded, splits address lines, and writes blocks to a file. A header value
 * passes from FindHeaderField through GetHeaderField to DecodeMimeText; an address line goes to
 * ParseMailAddress, or to ParseFromAddress when its name is to be decoded as well. The functions
 * keep no state of their own. Decoding goes through the table g_host, whose MIMEHeader and Free
 * entries are tested before use.
 */
#include "Util.h"

#include "Cp932.h"
#include "host/HostInterface.h"
#include "log/Logger.h"

#include <cstring>

namespace Util {

namespace {

using cp932::AsciiLower;
using cp932::CharLength;

// Compares whole characters, so a one-byte member of the set does not match half of a two-byte
// character. An empty set contains nothing.
bool IsInSet(std::string_view text, std::size_t pos, std::size_t length, std::string_view set) {
    for (std::size_t at = 0; at < set.size();) {
        const std::size_t memberLength = CharLength(set, at);
        if (memberLength == length && set.compare(at, length, text.substr(pos, length)) == 0) return true;
        at += memberLength;
    }
    return false;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view SkipBlanks(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) ++start;
    return text.substr(start);
}

// Position of the first `ch` at or after `start` that is a whole character.
std::size_t FindChar(std::string_view text, char ch, std::size_t start) {
    // Stepping by character matters when `ch` can also be a second byte: "\" is 0x5C, and the pair
    // 0x95 0x5C is one character that holds no "\".
    for (std::size_t pos = start; pos < text.size(); pos += CharLength(text, pos)) {
        if (text[pos] == ch) return pos;
    }
    return std::string_view::npos;
}

// The text from `start` up to the next `stop` character, or to the end.
std::string_view UpTo(std::string_view text, std::size_t start, char stop) {
    // substr() throws for a start past the end. A start equal to the size passes this test and
    // gives an empty view.
    if (start > text.size()) return {};
    std::size_t end = FindChar(text, stop, start);
    if (end == std::string_view::npos) end = text.size();
    return text.substr(start, end - start);
}

// Bytes can be taken off the back because neither blank is ever the second byte of a code page 932
// character. The first byte stays whatever it is.
void DropTrailingBlanks(std::string& text) {
    while (text.size() > 1 && IsBlank(text.back())) text.pop_back();
}

}  // namespace

// Both ends are found by going forward, since two-byte characters cannot be told apart reliably
// from behind. Trim("  ab c ", " ") stops the first loop at 2, then moves `last` to 3, 4 and 6,
// and returns the 4 bytes "ab c".
std::string Trim(std::string_view text, std::string_view set) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t length = CharLength(text, pos);
        if (!IsInSet(text, pos, length, set)) break;
        pos += length;
    }
    if (pos == text.size()) return std::string();
    const std::size_t first = pos;
    std::size_t last = pos;  // end of the last character not in the set
    while (pos < text.size()) {
        const std::size_t length = CharLength(text, pos);
        if (!IsInSet(text, pos, length, set)) last = pos + length;
        pos += length;
    }
    return std::string(text.substr(first, last - first));
}

// A null text gives an empty string; a null set trims nothing.
std::string Trim(const char* text, const char* set) {
    if (!text) return std::string();
    return Trim(std::string_view(text), set ? std::string_view(set) : std::string_view());
}

// The search resumes behind the inserted text, so a new text that contains the old one is not
// replaced again. An empty old text would match at every position and is refused.
void ReplaceAll(std::string& text, std::string_view oldText, std::string_view newText) {
    if (text.empty() || oldText.empty()) return;
    for (std::size_t pos = text.find(oldText); pos != std::string::npos;
         pos = text.find(oldText, pos + newText.size())) {
        text.replace(pos, oldText.size(), newText);
    }
}

// The order matters: pairs shrink to "\n" first, so that the "\r" step cannot turn one line end
// into two. "a\r\nb\rc\n" becomes "a\nb\rc\n", then "a\nb\nc\n", then "a\r\nb\r\nc\r\n".
void NormalizeLineEnds(std::string& text) {
    ReplaceAll(text, "\r\n", "\n");
    ReplaceAll(text, "\r", "\n");
    ReplaceAll(text, "\n", "\r\n");
}

std::size_t FindTextNoCase(std::string_view text, std::string_view pattern, std::size_t start) {
    // `start` is tested first so that the subtraction cannot wrap. An empty pattern passes and
    // matches at `start`.
    if (start > text.size() || pattern.size() > text.size() - start) return std::string_view::npos;
    for (std::size_t pos = start; pos + pattern.size() <= text.size(); ++pos) {
        std::size_t i = 0;
        while (i < pattern.size() && AsciiLower(text[pos + i]) == AsciiLower(pattern[i])) ++i;
        if (i == pattern.size()) return pos;
    }
    return std::string_view::npos;
}

// In "To: a\r\nSubject: x\r\n y\r\n\r\n" the name "Subject" gives name 7, colon 14, value 16 and
// end 23: the line end at 17 is followed by a blank, so the field runs on to the one at 21. `pos`
// is written only on success.
bool FindHeaderField(std::string_view message, std::string_view name, HeaderFieldPos& pos) {
    if (name.empty()) return false;
    const std::size_t headerEnd = message.find("\r\n\r\n");
    // A message without the empty line that closes the header has no fields here, even if its
    // lines look like some.
    if (headerEnd == std::string_view::npos) return false;

    std::size_t searchFrom = 0;
    for (;;) {
        const std::size_t match = FindTextNoCase(message, name, searchFrom);
        if (match == std::string_view::npos) return false;
        const bool startsLine = match == 0 || (match >= 2 && message[match - 2] == '\r' && message[match - 1] == '\n');
        if (!startsLine) {
            searchFrom = match + 1;
            continue;
        }
        const std::size_t colon = match + name.size();
        if (colon >= message.size() || message[colon] != ':') {
            // The line starts with the name but goes on differently, as "Topic:" does for "To", so
            // the search moves on behind the name.
            searchFrom = colon;
            continue;
        }
        // The first field of that name decides: one found in the body is no field.
        if (colon >= headerEnd) return false;

        std::size_t value = colon + 1;
        while (value < message.size() && IsBlank(message[value])) ++value;

        std::size_t lineEnd = message.find("\r\n", value);
        for (;;) {
            if (lineEnd == std::string_view::npos) return false;
            const std::size_t next = lineEnd + 2;
            // A line that starts with a blank continues the field. The loop stops at `headerEnd`
            // at the latest, because the byte after that line end is "\r".
            if (next < message.size() && IsBlank(message[next])) {
                lineEnd = message.find("\r\n", next);
                continue;
            }
            pos.name = match;
            pos.colon = colon;
            pos.value = value;
            pos.end = next;
            return true;
        }
    }
}

bool FindHeaderField(const char* message, const char* name, HeaderFieldPos* pos) {
    if (!message || !name || !pos) return false;
    return FindHeaderField(std::string_view(message), std::string_view(name), *pos);
}

std::string GetHeaderField(std::string_view message, std::string_view name, bool* found) {
    HeaderFieldPos pos;
    const bool isFound = FindHeaderField(message, name, pos);
    if (found) *found = isFound;
    if (!isFound) return std::string();
    // `end` lies behind the closing "\r\n", hence the 2. Line ends inside a folded value stay in
    // the result.
    return std::string(message.substr(pos.value, pos.end - 2 - pos.value));
}

std::string GetHeaderField(const char* message, const char* name, bool* found) {
    if (!message || !name) {
        if (found) *found = false;
        return std::string();
    }
    return GetHeaderField(std::string_view(message), std::string_view(name), found);
}

// Falls back to the text as given when the host offers no decoder, or when the decoder returns
// null or an empty string.
std::string DecodeMimeText(const std::string& text) {
    if (text.empty() || !g_host.MIMEHeader) return text;
    char charset[128] = {};
    char* decoded = g_host.MIMEHeader(text.c_str(), charset, sizeof charset, 0);
    if (!decoded) return text;
    // The result is copied before the host's buffer is released.
    std::string result = *decoded ? std::string(decoded) : text;
    if (g_host.Free) g_host.Free(decoded);
    return result;
}

std::string GetDecodedHeaderField(std::string_view message, std::string_view name) {
    return DecodeMimeText(GetHeaderField(message, name));
}

std::string GetDecodedHeaderField(const char* message, const char* name) {
    return DecodeMimeText(GetHeaderField(message, name));
}

// `Ann <x@y>` and `x@y (Ann)` both give "Ann" and "x@y"; text with neither bracket is all address.
// `text` must not view either output string, since both are cleared before it is read.
void ParseMailAddress(std::string_view text, std::size_t displayNameSize, std::string& displayName,
                      std::string& mailAddress) {
    displayName.clear();
    mailAddress.clear();
    // The size counts a terminating null, so 0 and 1 both leave no room for a name.
    const std::size_t nameLimit = displayNameSize > 0 ? displayNameSize - 1 : 0;
    const std::string_view work = SkipBlanks(text);

    // The first "<" outside quotes starts the address.
    std::size_t angle = std::string_view::npos;
    bool inQuotes = false;
    for (std::size_t pos = 0; pos < work.size(); pos += CharLength(work, pos)) {
        if (work[pos] == '"') {
            inQuotes = !inQuotes;
        } else if (work[pos] == '<' && !inQuotes) {
            angle = pos;
            break;
        }
    }

    std::string_view name;
    std::string_view address;
    if (angle != std::string_view::npos) {
        address = UpTo(work, angle + 1, '>');
        // A name in quotes ends at the second quote, so `"A <B>" <x@y>` gives the name `A <B>`.
        if (angle > 0) name = work[0] == '"' ? UpTo(work, 1, '"') : work.substr(0, angle);
    } else {
        const std::size_t paren = FindChar(work, '(', 0);
        if (paren != std::string_view::npos) {
            name = UpTo(work, paren + 1, ')');
            address = work.substr(0, paren);
        } else {
            address = work;
        }
    }
    mailAddress = CutToBytes(SkipBlanks(address), kMailAddressSize - 1);
    displayName = CutToBytes(SkipBlanks(name), nameLimit);
    DropTrailingBlanks(mailAddress);
    DropTrailingBlanks(displayName);
}

void ParseFromAddress(std::string_view text, std::size_t displayNameSize, std::string& displayName,
                      std::string& mailAddress) {
    ParseMailAddress(text, displayNameSize, displayName, mailAddress);
    if (displayName.empty() || !g_host.MIMEHeader) return;
    char charset[128] = {};
    char* decoded = g_host.MIMEHeader(displayName.c_str(), charset, sizeof charset, 0);
    if (!decoded) return;
    // A decoded name that would not fit with its terminating null is dropped, and the undecoded
    // one stays.
    if (std::strlen(decoded) < displayNameSize) displayName = decoded;
    if (g_host.Free) g_host.Free(decoded);
}

// Repeats the write until `size` bytes are out, since one call may take only part of them. After a
// failure the part already written stays in the file; a size of 0 succeeds without a write.
bool WriteToFile(platform::FileHandle file, const char* data, std::uint32_t size) {
    LogWrite(LOG_SITE(LOG_DEBUG, "WriteToFile()"), "begin.");
    std::uint32_t total = 0;
    while (total < size) {
        std::uint32_t written = 0;
        const platform::SysResult result = platform::WriteFileHandle(file, data + total, size - total, written);
        // A write that reports success but moves nothing would loop for ever.
        if (!result.ok || written == 0) {
            LogWrite(LOG_SITE(LOG_ERROR, "WriteToFile()"), "%s: LastError: [%lu].", "WriteFile()", result.error);
            return false;
        }
        total += written;
    }
    LogWrite(LOG_SITE(LOG_DEBUG, "WriteToFile()"), "[%d]/[%d] byte(s) written.", static_cast<int>(total),
             static_cast<int>(size));
    LogWrite(LOG_SITE(LOG_DEBUG, "WriteToFile()"), "end.");
    return true;
}

const char* BoolToText(bool value) { return value ? "True" : "False"; }

// Cuts between characters, so the result can be shorter than the limit: three two-byte characters
// cut to 3 bytes give 2.
std::string CutToBytes(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t length = CharLength(text, end);
        if (end + length > maxBytes) break;
        end += length;
    }
    return std::string(text.substr(0, end));
}

}  // namespace Util
