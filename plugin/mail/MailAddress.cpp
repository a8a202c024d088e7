/*
 * Splits one address into display name and mail address, working on views of the input and copying
 * only the final, size-limited pieces. A "<" outside quotes decides the form; without one, a "("
 * starts the name, and failing that the whole text is the address. ParseFromAddress makes the same
 * split and then has the host decode the name.
 */
#include "mail/MailAddress.h"

#include "mail/MimeText.h"
#include "text/Cp932.h"
#include "text/Text.h"

namespace Util {

namespace {

using cp932::CharLength;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view SkipBlanks(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) ++start;
    return text.substr(start);
}

// Position of the first `ch` at or after `start` that is a whole character.
std::size_t FindChar(std::string_view text, char ch, std::size_t start) {
    for (std::size_t pos = start; pos < text.size(); pos += CharLength(text, pos)) {
        if (text[pos] == ch) return pos;
    }
    return std::string_view::npos;
}

// The text from `start` up to the next `stop` character, or to the end.
std::string_view UpTo(std::string_view text, std::size_t start, char stop) {
    if (start > text.size()) return {};
    std::size_t end = FindChar(text, stop, start);
    if (end == std::string_view::npos) end = text.size();
    return text.substr(start, end - start);
}

// The first byte is never removed; the callers have already skipped leading blanks, so it is not a
// blank.
void DropTrailingBlanks(std::string& text) {
    while (text.size() > 1 && IsBlank(text.back())) text.pop_back();
}

}  // namespace

void ParseMailAddress(std::string_view text, std::size_t displayNameSize, std::string& displayName,
                      std::string& mailAddress) {
    displayName.clear();
    mailAddress.clear();
    // The size counts a closing zero byte, so 1024 leaves 1023 bytes for the name; a size of 0
    // must not wrap round to a huge limit.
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
        // A leading quote means the name ends at the next quote: "A, B" <addr> gives the name A,
        // B. Otherwise it runs up to the "<", and the blanks before that are cut below. With the
        // "<" in first place the name stays empty.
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
    std::string decoded;
    if (displayName.empty() || !mail::DecodeThroughHost(displayName, decoded)) return;
    // A decoded name that is too long is dropped whole rather than cut, and the undecoded one
    // stays. An empty decoded text does replace the name.
    if (decoded.size() < displayNameSize) displayName = decoded;
}

}  // namespace Util
