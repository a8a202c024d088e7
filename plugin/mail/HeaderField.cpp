/*
 * Locates a header field by searching for its name without regard to case and accepting a hit only
 * at the start of a line with a colon right behind it. The other functions build on that search:
 * GetHeaderField cuts the value out by the offsets found, and GetDecodedHeaderField passes that
 * value on to the MIME decoder.
 */
#include "mail/HeaderField.h"

#include "mail/MimeText.h"
#include "text/Text.h"

namespace Util {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool FindHeaderField(std::string_view message, std::string_view name, HeaderFieldPos& pos) {
    if (name.empty()) return false;
    const std::size_t headerEnd = message.find("\r\n\r\n");
    if (headerEnd == std::string_view::npos) return false;

    std::size_t searchFrom = 0;
    for (;;) {
        const std::size_t match = FindTextNoCase(message, name, searchFrom);
        if (match == std::string_view::npos) return false;
        // Rejects the name inside other text, such as "To" within "Reply-To:"; the search then
        // resumes one byte further on, so overlapping hits are still seen.
        const bool startsLine = match == 0 || (match >= 2 && message[match - 2] == '\r' && message[match - 1] == '\n');
        if (!startsLine) {
            searchFrom = match + 1;
            continue;
        }
        const std::size_t colon = match + name.size();
        if (colon >= message.size() || message[colon] != ':') {
            searchFrom = colon;
            continue;
        }
        // The first field of that name decides: one found in the body is no field.
        if (colon >= headerEnd) return false;

        std::size_t value = colon + 1;
        while (value < message.size() && IsBlank(message[value])) ++value;

        std::size_t lineEnd = message.find("\r\n", value);
        // Walks over continuation lines: in "A: x\r\n y\r\nB:" the first CR LF is followed by a
        // space, so the field goes on and ends after the second, which makes the raw value "x\r\n
        // y".
        for (;;) {
            if (lineEnd == std::string_view::npos) return false;
            const std::size_t next = lineEnd + 2;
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
    // The end offset lies past the closing CR LF, so two bytes come off; the value never starts
    // beyond that CR LF, so an empty field gives length 0.
    return std::string(message.substr(pos.value, pos.end - 2 - pos.value));
}

std::string GetHeaderField(const char* message, const char* name, bool* found) {
    if (!message || !name) {
        if (found) *found = false;
        return std::string();
    }
    return GetHeaderField(std::string_view(message), std::string_view(name), found);
}

std::string GetDecodedHeaderField(std::string_view message, std::string_view name) {
    return DecodeMimeText(GetHeaderField(message, name));
}

std::string GetDecodedHeaderField(const char* message, const char* name) {
    return DecodeMimeText(GetHeaderField(message, name));
}

}  // namespace Util
