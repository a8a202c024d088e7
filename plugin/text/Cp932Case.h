#pragma once

#include <cstdint>
#include <string>

// Upper-casing of code page 932 text, the same on every build. It folds what
// the Japanese system's own upper-casing folds, character for character:
// ASCII letters, the full-width Latin, Greek and Cyrillic letters, the small
// Roman numerals, and the duplicate characters of the vendor extensions, which
// the system writes back in their preferred form.
namespace cp932 {

/// The upper-case form of one character given as its code: a single byte
/// (0x00-0xFF) or a double-byte character (lead << 8 | trail). Anything the
/// system leaves alone, including byte pairs that are no character, comes
/// back unchanged.
std::uint16_t ToUpperChar(std::uint16_t code);

/// `text` upper-cased character by character. Double-byte characters are
/// taken as units and stay double-byte; a lead byte that ends the text is
/// kept as it is.
std::string ToUpper(const std::string& text);

}  // namespace cp932
