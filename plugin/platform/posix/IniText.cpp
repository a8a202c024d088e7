/*
 * Looks up and rewrites keys in INI text held in memory. A lookup and an edit share one scan,
 * Locate, which cuts the content with LineAt, classifies each line with Parse and returns byte
 * offsets and views. FindIniValue copies the value out of that result, while SetIniValue splices
 * new text around the offsets. The views point into the caller's content, which must stay
 * unchanged while a Location is in use. IniReadResult and ParseIniNumber then turn a stored value
 * into what a reader receives.
 */
#include "IniText.h"

#include "text/Cp932.h"
#include "text/Text.h"

#include <cstdint>

namespace platform::detail {

namespace {

// One physical line: its text [begin, end) and the start of the next line.
struct Line {
    std::size_t begin;
    std::size_t end;
    std::size_t next;
};

// For "ab\r\ncd" from 0 this gives end 2 and next 4. next equals end only when the content stops
// without a line break, which Locate relies on. From any begin inside the content, next is larger
// than begin, so a scan moves forward even over empty lines.
Line LineAt(std::string_view content, std::size_t begin) {
    std::size_t end = begin;
    while (end < content.size() && content[end] != '\r' && content[end] != '\n') ++end;
    std::size_t next = end;
    if (next < content.size()) {
        if (content[next] == '\r' && next + 1 < content.size() && content[next + 1] == '\n') {
            next += 2;
        } else {
            next += 1;
        }
    }
    return {begin, end, next};
}

std::string_view TrimBlanks(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsIniBlank(text[begin])) ++begin;
    while (end > begin && IsIniBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

using cp932::CharLength;

enum class LineKind { Blank, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Blank;
    std::string_view name;   // section or key name, trimmed
    bool hasValue = false;   // a key line with "="
    std::string_view value;  // after "=", trimmed
};

ParsedLine Parse(std::string_view text) {
    ParsedLine parsed;
    const std::string_view line = TrimBlanks(text);
    if (line.empty()) return parsed;
    if (line[0] == '[') {
        // "]" found by characters: it can be the trail byte of a double-byte one.
        for (std::size_t pos = 1; pos < line.size(); pos += CharLength(line, pos)) {
            if (line[pos] == ']') {
                parsed.kind = LineKind::Section;
                // "[ a ]x" has its "]" at 4, so the three bytes " a " are taken and trimmed to
                // "a".
                parsed.name = TrimBlanks(line.substr(1, pos - 1));
                return parsed;
            }
        }
    }
    parsed.kind = LineKind::Key;
    // A byte search is enough here: "=" is 0x3D, and trail bytes in code page 932 start at 0x40.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        parsed.name = line;
        return parsed;
    }
    parsed.name = TrimBlanks(line.substr(0, equals));
    parsed.hasValue = true;
    parsed.value = TrimBlanks(line.substr(equals + 1));
    return parsed;
}

// Where a key is, or where a new one would go.
struct Location {
    bool sectionFound = false;
    bool keyFound = false;
    Line keyLine{};
    ParsedLine key;
    std::size_t insertAt = 0;       // just after the last non-blank line of the section
    bool insertNeedsBreak = false;  // that line has no line end of its own
};

Location Locate(std::string_view content, std::string_view section, std::string_view key) {
    Location where;
    // With the empty name the section counts as found at offset 0, so a new key goes to the very
    // start when no key precedes the first header.
    bool inSection = section.empty();  // keys before the first section belong to ""
    bool sectionDone = false;
    where.sectionFound = inSection;
    for (std::size_t pos = 0; pos < content.size();) {
        const Line line = LineAt(content, pos);
        const ParsedLine parsed = Parse(content.substr(line.begin, line.end - line.begin));
        if (parsed.kind == LineKind::Section) {
            // Once the wanted section has ended it cannot start again: in "[a] [b] [a]", on three
            // lines, the header "[b]" sets sectionDone and the second "[a]" is passed over.
            if (inSection) sectionDone = true;
            inSection = !sectionDone && cp932::EqualsNoCase(parsed.name, section);
            if (inSection) {
                where.sectionFound = true;
                where.insertAt = line.next;
                where.insertNeedsBreak = line.next == line.end;
            }
        } else if (parsed.kind == LineKind::Key && inSection) {
            if (cp932::EqualsNoCase(parsed.name, key)) {
                where.keyFound = true;
                where.keyLine = line;
                where.key = parsed;
                // Returning at the first match makes later duplicates invisible to reads and
                // leaves them untouched by writes.
                return where;
            }
            where.insertAt = line.next;
            where.insertNeedsBreak = line.next == line.end;
        }
        pos = line.next;
    }
    return where;
}

}  // namespace

// None of these bytes can be a trail byte in code page 932, so TrimBlanks may work bytewise from
// the end. Where char is signed, bytes from 0x80 up are negative and fail every comparison.
bool IsIniBlank(char c) { return (c >= 0x09 && c <= 0x0D) || c == 0x1A || c == ' '; }

bool FindIniValue(std::string_view content, std::string_view section, std::string_view key, std::string& value) {
    const Location where = Locate(content, TrimBlanks(section), TrimBlanks(key));
    // On false, `value` keeps what it held; "k=" is a success with an empty value.
    if (!where.keyFound || !where.key.hasValue) return false;
    value.assign(where.key.value);
    return true;
}

std::string SetIniValue(std::string_view content, std::string_view section, std::string_view key,
                        std::string_view value) {
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    while (!value.empty() && IsIniBlank(value.front())) value.remove_prefix(1);
    const Location where = Locate(content, section, key);
    std::string result;
    result.reserve(content.size() + section.size() + key.size() + value.size() + 8);
    if (where.keyFound) {
        // The copy stops at the start of the line and resumes at its line end, so indentation and
        // blanks around "=" go: "  Key = 1\n" set to 2 becomes "Key=2\n".
        result.append(content.substr(0, where.keyLine.begin));
        result.append(where.key.name);
        result.push_back('=');
        result.append(value);
        result.append(content.substr(where.keyLine.end));
        return result;
    }
    std::string keyLine(key);
    keyLine.push_back('=');
    keyLine.append(value);
    keyLine.append("\r\n");
    if (where.sectionFound) {
        // Adding y=2 to section a of "[a]\nx=1\n\n[b]" inserts at offset 8, before the empty line
        // that separates the sections.
        result.append(content.substr(0, where.insertAt));
        // Without this break a key added after a final "[a]" would become text behind the "]" and
        // be ignored.
        if (where.insertNeedsBreak) result.append("\r\n");
        result.append(keyLine);
        result.append(content.substr(where.insertAt));
        return result;
    }
    result.append(content);
    if (!result.empty() && result.back() != '\n' && result.back() != '\r') result.append("\r\n");
    result.push_back('[');
    result.append(section);
    result.append("]\r\n");
    result.append(keyLine);
    return result;
}

std::string IniReadResult(std::string_view value, std::size_t maxBytes) {
    // The size check keeps a lone quote from being taken as its own pair. Only one layer goes:
    // ""a"" in double quotes is left as "a" with one pair.
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0]) {
        value = value.substr(1, value.size() - 2);
    }
    // The cut comes after the quotes are removed; the other way round, a long value would lose its
    // closing quote and keep the opening one.
    return Util::CutToBytes(value, maxBytes);
}

int ParseIniNumber(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && static_cast<unsigned char>(text[pos]) <= ' ') ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    unsigned base = 10;
    // Prefixes are lower case only: "0X10" stops at the X and gives 0. A leading zero alone does
    // not mean octal, so "010" is 10.
    if (pos + 1 < text.size() && text[pos] == '0') {
        const char prefix = text[pos + 1];
        if (prefix == 'x') base = 16;
        if (prefix == 'o') base = 8;
        if (prefix == 'b') base = 2;
        if (base != 10) pos += 2;
    }
    // Unsigned arithmetic makes the wrap well defined: "4294967295" comes out as -1.
    std::uint32_t number = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        unsigned digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'z') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'Z') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else {
            break;
        }
        // Letters count from 10, so this ends decimal "12ab" at 12 and binary "0b12" at 1.
        if (digit >= base) break;
        number = number * base + digit;
    }
    if (negative) number = 0u - number;
    return static_cast<int>(number);
}

}  // namespace platform::detail
