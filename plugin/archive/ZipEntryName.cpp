/*
 * Turns stored item names into lists of path parts in code page 932, judges such lists, and
 * converts text to UTF-8. DecodeStoredName yields the text and MakeRelative splits it, but the
 * result may still be empty or hold parts such as "...", so StaysBelow has to be asked separately.
 * IsPlainFileName builds on StaysBelow, and IsBsfilterItem uses it for the files in a folder. Code
 * page 932 text is walked by whole characters, because a trail byte can equal `\`, `|` or `~`.
 */
#include "archive/ZipEntryName.h"

#include "platform/TextConversion.h"
#include "text/Cp932.h"

#include <string_view>

namespace zipname {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool IsDrive(const std::string& text) {
    // Text shorter than two bytes yields '\0', which fails the letter test, so text[1] is not read
    // then.
    const char c = text.size() >= 2 ? text[0] : '\0';
    return ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) && text[1] == ':';
}

/// Appends the code point as UTF-32 or UTF-16, as wchar_t holds it.
void AppendWide(std::wstring& wide, char32_t code) {
    if (sizeof(wchar_t) == 2 && code > 0xFFFF) {
        // The 20 bits left are split into two surrogates: 0x1F600 becomes 0xF600, whose upper ten
        // bits give 0xD83D and lower ten 0xDE00.
        code -= 0x10000;
        wide += static_cast<wchar_t>(0xD800 + (code >> 10));
        wide += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
    } else {
        wide += static_cast<wchar_t>(code);
    }
}

bool Utf8ToWide(const std::string& utf8, std::wstring& wide) {
    wide.clear();
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length;
        char32_t code;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        // Checked before the trail bytes are read, so a sequence cut off at the end fails instead
        // of reading past the text.
        if (i + length > utf8.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each trail byte adds six bits: E3 81 82 gives 0x3, then 0xC1, then 0x3042.
            code = (code << 6) | (next & 0x3F);
        }
        // Indexed by the sequence length, the smallest code that needs that many bytes. E0 80 AF
        // would decode to 0x2F, a "/" in disguise, and is refused because it is below 0x800.
        static const char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        AppendWide(wide, code);
        i += length;
    }
    return true;
}

void AppendUtf8(std::string& utf8, char32_t code) {
    if (code < 0x80) {
        utf8 += static_cast<char>(code);
    } else if (code < 0x800) {
        utf8 += static_cast<char>(0xC0 | (code >> 6));
        utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // The reverse of the decoding above: 0x3042 is split into 0x3, 0x01 and 0x02 and written
        // as E3 81 82.
        utf8 += static_cast<char>(0xE0 | (code >> 12));
        utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        utf8 += static_cast<char>(0xF0 | (code >> 18));
        utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string Join(const std::vector<std::string>& parts, char separator) {
    std::string joined;
    for (const std::string& part : parts) {
        if (!joined.empty()) joined += separator;
        joined += part;
    }
    return joined;
}

}  // namespace

std::string RelativeName::AsPath() const { return Join(parts, '\\'); }

std::string RelativeName::AsEntryName() const { return Join(parts, '/') + (isFolder ? "/" : ""); }

bool DecodeStoredName(const StoredName& name, std::string& cp932) {
    cp932.clear();
    if (!name.utf8) {
        // The bytes are taken over unchecked; a lead byte without a proper trail byte is caught
        // later, by StaysBelow.
        cp932 = name.bytes;
        return true;
    }
    std::wstring wide;
    // Malformed UTF-8 ends the expression before the second conversion, so `cp932` stays empty
    // then.
    return Utf8ToWide(name.bytes, wide) && platform::WideToCp932(wide, cp932);
}

RelativeName MakeRelative(const std::string& cp932) {
    RelativeName name;
    // For `C:\a\..\b\.\c` the scan starts after the colon, ".." discards "a", "." is dropped, and
    // the parts are "b" and "c".
    std::size_t start = IsDrive(cp932) ? 2 : 0;
    std::string part;
    bool endsWithSeparator = false;
    auto finishPart = [&] {
        if (part == "..") {
            // Drops all the parts so far, not just the last one, so a name cannot climb out by
            // having more ".." than folders.
            name.parts.clear();
        } else if (!part.empty() && part != ".") {
            name.parts.push_back(part);
        }
        part.clear();
    };
    for (std::size_t pos = start; pos < cp932.size();) {
        const std::size_t length = cp932::CharLength(cp932, pos);
        if (length == 1 && IsSeparator(cp932[pos])) {
            finishPart();
            endsWithSeparator = true;
        } else {
            part.append(cp932, pos, length);
            endsWithSeparator = false;
        }
        pos += length;
    }
    // The last part has no separator after it to finish it. After a trailing separator this call
    // finds an empty part and adds nothing.
    finishPart();
    // "a/" is a folder, but "/" or "a/../" leaves no parts and is not marked as one.
    name.isFolder = endsWithSeparator && !name.parts.empty();
    return name;
}

namespace {

// Whether the character at `pos` is one the system reads as we do: a lead
// byte needs a trail byte after it. Otherwise the system may take the byte
// after the lead (a "/" or the "\\" we add) as a separator of its own, and
// the path would name another folder than the one we check and record.
bool IsWholeCharacter(const std::string& part, std::size_t pos) {
    if (!cp932::IsLeadByte(static_cast<unsigned char>(part[pos]))) return true;
    if (pos + 1 >= part.size()) return false;
    const unsigned char trail = static_cast<unsigned char>(part[pos + 1]);
    // A lead byte followed by "/" (0x2F) fails here, since trail bytes start at 0x40; 0x7F is left
    // out too.
    return (trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC);
}

}  // namespace

bool StaysBelow(const RelativeName& name) {
    if (name.parts.empty()) return false;
    for (const std::string& part : name.parts) {
        // Windows drops a part's trailing dots and spaces: "..." and ". ." name no file of their own.
        if (part.find_first_not_of(". ") == std::string::npos || IsDrive(part)) return false;
        for (std::size_t pos = 0; pos < part.size(); pos += cp932::CharLength(part, pos)) {
            // MakeRelative leaves no separators in its parts; this test is for lists filled
            // directly, as IsPlainFileName does.
            if (cp932::CharLength(part, pos) == 1 && IsSeparator(part[pos])) return false;
            if (!IsWholeCharacter(part, pos)) return false;
        }
    }
    return true;
}

namespace {

bool IsDeviceName(const std::string& part) {
    // The system takes the part up to the first dot, without trailing spaces.
    std::string base = part.substr(0, part.find('.'));
    // "nul .txt" is first cut to "nul " and then to "nul". When nothing but spaces is left, npos +
    // 1 wraps to 0 and the base becomes empty.
    base.erase(base.find_last_not_of(' ') + 1);
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"}) {
        if (cp932::EqualsNoCase(base, device)) return true;
    }
    // COM1 matches, while COM0 fails the digit range and COM10 the length.
    const bool numbered = base.size() == 4 && base[3] >= '1' && base[3] <= '9';
    return numbered && (cp932::EqualsNoCase(base.substr(0, 3), "COM") || cp932::EqualsNoCase(base.substr(0, 3), "LPT"));
}

bool IsRefusedCharacter(char c) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and would pass
    // for control characters.
    return static_cast<unsigned char>(c) < 0x20 || std::string_view("<>:\"|?*/\\").find(c) != std::string_view::npos;
}

}  // namespace

bool IsPlainFileName(const std::string& part) {
    RelativeName single;
    single.parts = {part};
    // StaysBelow has to come first: it refuses an empty part, on which back() may not be called.
    if (!StaysBelow(single) || part.back() == '.' || part.back() == ' ' || IsDeviceName(part)) return false;
    if (part.size() >= 15 && cp932::EqualsNoCase(part.substr(0, 15), "RestoreStaging.")) return false;
    for (std::size_t pos = 0; pos < part.size(); pos += cp932::CharLength(part, pos)) {
        if (cp932::CharLength(part, pos) != 1) continue;
        if (IsRefusedCharacter(part[pos])) return false;
        // "a~1.txt" is refused, "a~b.txt" is not.
        if (part[pos] == '~' && pos + 1 < part.size() && part[pos + 1] >= '0' && part[pos + 1] <= '9') return false;
    }
    return true;
}

bool IsBsfilterItem(const RelativeName& name) {
    if (name.parts.size() == 1) {
        // The kind has to fit the name: a file called "bsfilterdb" or a folder called
        // "bsfilter.conf" is no match. Case counts here.
        return name.isFolder ? name.parts[0] == "bsfilterdb" : name.parts[0] == "bsfilter.conf";
    }
    return name.parts.size() == 2 && !name.isFolder && name.parts[0] == "bsfilterdb" && IsPlainFileName(name.parts[1]);
}

bool Cp932ToUtf8(const std::string& cp932, std::string& utf8) {
    // Cleared first, so a failed conversion leaves the result empty.
    utf8.clear();
    std::wstring wide;
    if (!platform::Cp932ToWide(cp932, wide)) return false;
    for (std::size_t i = 0; i < wide.size(); ++i) {
        char32_t code = static_cast<char32_t>(wide[i]);
        if (sizeof(wchar_t) == 2 && code >= 0xD800 && code <= 0xDBFF && i + 1 < wide.size()) {
            code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<char32_t>(wide[++i]) - 0xDC00);
        }
        AppendUtf8(utf8, code);
    }
    return true;
}

}  // namespace zipname
