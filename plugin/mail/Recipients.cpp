/*
 * Walks a recipient field in place, ending one recipient per call with a zero byte, while the
 * cursor holds where to go on and turns null at the end. CollectRecipients runs that walk over its
 * own copy and parses each piece into address and name.
 */
#include "mail/Recipients.h"

#include "text/Cp932.h"
#include "mail/MailAddress.h"
#include "text/Text.h"

#include <cstring>
#include <vector>

namespace {

bool IsBlankByte(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// The zero byte itself counts as a blank, so the test of *p must come first to stop at the end.
char* SkipSeparators(char* p) {
    while (*p && (IsBlankByte(*p) || *p == ',' || *p == ';')) ++p;
    return p;
}

void CutTrailingBlanks(char* start, char* end) {
    while (end > start && IsBlankByte(end[-1])) *--end = '\0';
}

}  // namespace

char* NextRecipient(char* text, char** cursor) {
    if (text) *cursor = text;
    char* p = *cursor;
    if (!p) return nullptr;

    p = SkipSeparators(p);
    // A comment ahead of a recipient is skipped whole; one that is never closed swallows the rest
    // and ends the walk.
    if (*p == '(') {
        char* close = std::strchr(p, ')');
        if (!close) {
            *cursor = nullptr;
            return nullptr;
        }
        p = SkipSeparators(close + 1);
    }
    if (!*p) {
        *cursor = nullptr;
        return nullptr;
    }

    char* start = p;
    bool quoted = false;
    while (*p) {
        const char c = *p;
        // The test of p[1] keeps the step of two from jumping over the final zero byte when the
        // text ends in a lone lead byte.
        if (cp932::IsLeadByte(static_cast<unsigned char>(c)) && p[1]) {
            p += 2;
        } else if (c == '(') {
            char* close = std::strchr(p, ')');
            p = close ? close + 1 : p + std::strlen(p);
        } else if (c == '"') {
            quoted = !quoted;
            ++p;
        } else if ((c == ',' || c == ';') && !quoted) {
            *p = '\0';
            CutTrailingBlanks(start, p);
            *cursor = p + 1;
            return start;
        } else {
            ++p;
        }
    }
    CutTrailingBlanks(start, p);
    *cursor = nullptr;
    return start;
}

void CollectRecipients(const std::string& fieldValue, std::map<std::string, std::string>& recipients) {
    std::vector<char> buffer(fieldValue.begin(), fieldValue.end());
    buffer.push_back('\0');
    char* cursor = nullptr;
    for (char* recipient = NextRecipient(buffer.data(), &cursor); recipient;
         recipient = NextRecipient(nullptr, &cursor)) {
        std::string displayName, address;
        Util::ParseFromAddress(recipient, 1024, displayName, address);
        if (!address.empty()) recipients[address] = displayName;
    }
}
