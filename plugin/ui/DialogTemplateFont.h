#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The font of a dialog template in memory, as the system's resource format
// lays it out (DLGTEMPLATE or DLGTEMPLATEEX): read from a page's template and
// written into the property sheet's own template before the sheet is made, so
// that the sheet measures its page area in the dialog units of its pages.
namespace ui::dialog_template {

/// The template style bits that concern the font.
constexpr std::uint32_t kSetFont = 0x40;   // DS_SETFONT
constexpr std::uint32_t kFixedSys = 0x08;  // DS_FIXEDSYS; with kSetFont it is DS_SHELLFONT

struct Font {
    std::uint16_t pointSize = 0;
    // Extended templates only; a plain one stores size and face alone.
    std::uint16_t weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t charset = 1;  // DEFAULT_CHARSET
    std::u16string face;
    // kSetFont, and kFixedSys when the template asks for the shell's font.
    std::uint32_t styleBits = 0;
};

/// The font the template of `size` bytes asks for; false when it sets none
/// (no kSetFont) or the bytes do not hold a whole template header.
bool ReadFont(const std::uint8_t* bytes, std::size_t size, Font& font);

/// The template's length in bytes, its items included; 0 when it does not
/// parse within `size` bytes.
std::size_t TemplateLength(const std::uint8_t* bytes, std::size_t size);

/// Gives the template in `bytes` (`size` bytes long as TemplateLength gives
/// it; the buffer may be longer) the font `font`: point size, face, the
/// font's style bits and, in an extended template, weight, italic and
/// charset. The items move when the face's length changes their aligned
/// start. With `mayDropTitle`, a header that would grow leaves the
/// template's title empty to make room (for a window whose caption is set
/// once it exists). False, and nothing changed, when the template sets no
/// font or the new header would still need more room than the old: the
/// buffer's capacity beyond the template is unknown.
bool WriteFont(std::uint8_t* bytes, std::size_t size, const Font& font, bool mayDropTitle = false);

}  // namespace ui::dialog_template
