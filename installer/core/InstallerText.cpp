/*
 * Searches, compares and fills in code page 932 text, where the second byte of a character can
 * equal an ASCII character such as a backslash or '|'. Each walk therefore goes forward from the
 * start and uses IsLeadByte to take such pairs whole. A lead byte at the very end, with nothing
 * after it, is handled as a single byte.
 */
#include "core/InstallerText.h"

#include <vector>

namespace installer {

// Bytes 0xA0 to 0xDF lie between the two ranges and count as single. The parameter is unsigned
// because a signed char would be negative here.
bool IsLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// For the bytes 'a', '\', 0x83, 0x5C it returns 1, not 3: the last byte belongs to a character. A
// search from the end could not tell.
std::string::size_type FindLastSeparator(const std::string& path) {
    std::string::size_type last = std::string::npos;
    for (std::string::size_type i = 0; i < path.size(); ++i) {
        if (IsLeadByte(static_cast<unsigned char>(path[i])) && i + 1 < path.size()) {
            ++i;
        } else if (path[i] == '\\') {
            last = i;
        }
    }
    return last;
}

// Folds only ASCII letters. Pairs must match exactly, since a trail byte may look like a letter.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::string::size_type i = 0; i < a.size(); ++i) {
        if (IsLeadByte(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
            ++i;
        } else if (fold(a[i]) != fold(b[i])) {
            return false;
        }
    }
    return true;
}

namespace {

// Replaces each "%s" in turn by the next argument, walking characters so
// that a trail byte 0x25 is never taken for a '%'.
std::string Substitute(const std::string& format, const std::vector<const std::string*>& arguments) {
    std::string text;
    std::size_t next = 0;
    for (std::string::size_type i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (IsLeadByte(static_cast<unsigned char>(c)) && i + 1 < format.size()) {
            text += c;
            text += format[++i];
        } else if (c == '%' && i + 1 < format.size() && format[i + 1] == 's' && next < arguments.size()) {
            // The inserted argument is not scanned again, so a "%s" inside a file name stays as it
            // is. A "%s" beyond the last argument is copied unchanged.
            text += *arguments[next++];
            ++i;
        } else if (c == '%' && i + 1 < format.size() && format[i + 1] == '%') {
            text += '%';
            ++i;
        } else {
            text += c;
        }
    }
    return text;
}

}  // namespace

std::string FormatText(const std::string& format, const std::string& argument) {
    return Substitute(format, {&argument});
}

std::string FormatText(const std::string& format, const std::string& first, const std::string& second) {
    return Substitute(format, {&first, &second});
}

// Replaces in place, so the length stays the same and "A|*.a||" ends in two zero bytes.
std::string FilterWithZeros(const std::string& stored) {
    std::string filter = stored;
    for (std::string::size_type i = 0; i < filter.size(); ++i) {
        if (IsLeadByte(static_cast<unsigned char>(filter[i])) && i + 1 < filter.size()) {
            ++i;
        } else if (filter[i] == '|') {
            filter[i] = '\0';
        }
    }
    return filter;
}

}  // namespace installer
