#include "ui/DialogTemplateFont.h"

#include <cstring>
#include <vector>

namespace ui::dialog_template {

namespace {

constexpr std::size_t kPlainHeader = 18;
constexpr std::size_t kExtendedHeader = 26;
constexpr std::size_t kPlainItem = 18;
constexpr std::size_t kExtendedItem = 24;

std::uint16_t Word(const std::uint8_t* bytes, std::size_t at) {
    std::uint16_t value;
    std::memcpy(&value, bytes + at, sizeof value);
    return value;
}

std::uint32_t Dword(const std::uint8_t* bytes, std::size_t at) {
    std::uint32_t value;
    std::memcpy(&value, bytes + at, sizeof value);
    return value;
}

void PutDword(std::uint8_t* bytes, std::size_t at, std::uint32_t value) {
    std::memcpy(bytes + at, &value, sizeof value);
}

std::size_t AlignedToDword(std::size_t at) { return (at + 3) & ~static_cast<std::size_t>(3); }

// Past a zero-terminated UTF-16 string at `at`; 0 when it runs past `size`.
std::size_t SkipString(const std::uint8_t* bytes, std::size_t size, std::size_t at) {
    for (; at + 2 <= size; at += 2) {
        if (Word(bytes, at) == 0) return at + 2;
    }
    return 0;
}

// Past a name or ordinal (menu, class, title of an item): 0 for none, 0xFFFF
// followed by a number, or a string.
std::size_t SkipNameOrOrdinal(const std::uint8_t* bytes, std::size_t size, std::size_t at) {
    if (at + 2 > size) return 0;
    if (Word(bytes, at) == 0xFFFF) return at + 4 <= size ? at + 4 : 0;
    return SkipString(bytes, size, at);
}

// Where each part of the template's header lies.
struct Header {
    bool extended = false;
    std::size_t styleAt = 0;
    std::size_t itemCountAt = 0;
    std::size_t titleAt = 0;
    std::size_t fontAt = 0;    // the point size; 0 without kSetFont
    std::size_t faceAt = 0;
    std::size_t faceEnd = 0;   // past the face's terminating zero
    std::size_t itemsAt = 0;   // the first item, aligned
};

bool ParseHeader(const std::uint8_t* bytes, std::size_t size, Header& header) {
    if (size < kPlainHeader) return false;
    header.extended = Word(bytes, 0) == 1 && Word(bytes, 2) == 0xFFFF;
    if (header.extended && size < kExtendedHeader) return false;
    header.styleAt = header.extended ? 12 : 0;
    header.itemCountAt = header.extended ? 16 : 8;
    std::size_t at = header.extended ? kExtendedHeader : kPlainHeader;
    at = SkipNameOrOrdinal(bytes, size, at);            // menu
    if (at) at = SkipNameOrOrdinal(bytes, size, at);    // window class
    header.titleAt = at;
    if (at) at = SkipString(bytes, size, at);           // title
    if (!at) return false;
    header.fontAt = 0;
    if (Dword(bytes, header.styleAt) & kSetFont) {
        header.fontAt = at;
        header.faceAt = at + (header.extended ? 6 : 2);
        header.faceEnd = SkipString(bytes, size, header.faceAt);
        if (!header.faceEnd) return false;
        at = header.faceEnd;
    }
    header.itemsAt = AlignedToDword(at);
    return true;
}

}  // namespace

bool ReadFont(const std::uint8_t* bytes, std::size_t size, Font& font) {
    Header header;
    if (!ParseHeader(bytes, size, header) || !header.fontAt) return false;
    font.pointSize = Word(bytes, header.fontAt);
    if (header.extended) {
        font.weight = Word(bytes, header.fontAt + 2);
        font.italic = bytes[header.fontAt + 4];
        font.charset = bytes[header.fontAt + 5];
    }
    font.face.clear();
    for (std::size_t at = header.faceAt; at + 2 < header.faceEnd; at += 2) {
        font.face.push_back(static_cast<char16_t>(Word(bytes, at)));
    }
    font.styleBits = Dword(bytes, header.styleAt) & (kSetFont | kFixedSys);
    return true;
}

std::size_t TemplateLength(const std::uint8_t* bytes, std::size_t size) {
    Header header;
    if (!ParseHeader(bytes, size, header)) return 0;
    const std::size_t items = Word(bytes, header.itemCountAt);
    const std::size_t itemHeader = header.extended ? kExtendedItem : kPlainItem;
    std::size_t end = header.fontAt ? header.faceEnd : header.itemsAt;
    std::size_t at = header.itemsAt;
    for (std::size_t item = 0; item < items; ++item) {
        at = AlignedToDword(at) + itemHeader;
        if (at > size) return 0;
        at = SkipNameOrOrdinal(bytes, size, at);          // class
        if (at) at = SkipNameOrOrdinal(bytes, size, at);  // title
        if (!at || at + 2 > size) return 0;
        // The creation data: a count of bytes, then the bytes.
        at += 2 + Word(bytes, at);
        if (at > size) return 0;
        end = at;
    }
    return end;
}

namespace {

// The header of `bytes` up to its items with `font` in it, the title kept or
// left empty, padded to where the items start.
std::vector<std::uint8_t> HeaderWith(const std::uint8_t* bytes, const Header& header, const Font& font,
                                     bool keepTitle) {
    std::vector<std::uint8_t> out(bytes, bytes + (keepTitle ? header.fontAt : header.titleAt));
    auto word = [&](std::uint16_t value) {
        out.push_back(static_cast<std::uint8_t>(value & 0xFF));
        out.push_back(static_cast<std::uint8_t>(value >> 8));
    };
    if (!keepTitle) word(0);
    word(font.pointSize);
    if (header.extended) {
        word(font.weight);
        out.push_back(font.italic);
        out.push_back(font.charset);
    }
    for (char16_t c : font.face) word(static_cast<std::uint16_t>(c));
    word(0);
    out.resize(AlignedToDword(out.size()), 0);
    const std::uint32_t style = Dword(out.data(), header.styleAt) & ~(kSetFont | kFixedSys);
    PutDword(out.data(), header.styleAt, style | kSetFont | (font.styleBits & kFixedSys));
    return out;
}

}  // namespace

bool WriteFont(std::uint8_t* bytes, std::size_t size, const Font& font, bool mayDropTitle) {
    Header header;
    if (!ParseHeader(bytes, size, header) || !header.fontAt) return false;
    const std::size_t length = TemplateLength(bytes, size);
    if (!length) return false;
    std::vector<std::uint8_t> newHeader = HeaderWith(bytes, header, font, true);
    if (newHeader.size() > header.itemsAt && mayDropTitle) newHeader = HeaderWith(bytes, header, font, false);
    if (newHeader.size() > header.itemsAt) return false;

    if (length > header.itemsAt) std::memmove(bytes + newHeader.size(), bytes + header.itemsAt, length - header.itemsAt);
    std::memcpy(bytes, newHeader.data(), newHeader.size());
    return true;
}

}  // namespace ui::dialog_template
