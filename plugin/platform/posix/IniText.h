#pragma once

#include <string>
#include <string_view>

// The INI text rules behind the POSIX profile functions, on file contents in
// memory. They follow the system's profile functions:
// - a line is cut at CR LF, LF or CR and trimmed of blanks (tab, LF, VT, FF,
//   CR, the DOS end-of-file byte 0x1A and space);
// - "[name]" starts a section (text after the "]" is ignored, the name is
//   trimmed); a "[" line without "]" is an ordinary line;
// - any other line is a key: the trimmed text before the first "=" names it,
//   the text after it, leading blanks skipped, is its value; a line without
//   "=" is a key without value (a read gives the default);
// - lines before the first section belong to the section with the empty name;
// - names compare without regard to ASCII case, double-byte characters
//   exactly; the first section and the first key of a name win;
// - nothing else is special: ";" lines are keys like any other.
namespace platform::detail {

/// True for the bytes a line and a value are trimmed of.
bool IsIniBlank(char c);

/// The value of `key` in `section` as stored, after "=" and trimmed; false
/// when the section or the key is missing or the key has no "=".
bool FindIniValue(std::string_view content, std::string_view section, std::string_view key, std::string& value);

/// `content` with `key` of `section` set to `value`: an existing key line is
/// replaced in place (keeping the file's spelling of the key and the line's
/// own line end), a new key goes after the last non-blank line of its section,
/// a new section is appended at the end. Every other byte stays as it was.
/// Section and key are trimmed of blanks first, the value of leading blanks.
std::string SetIniValue(std::string_view content, std::string_view section, std::string_view key,
                        std::string_view value);

/// A value as a read hands it out: one pair of matching enclosing quotes (" or ')
/// removed, then cut to `maxBytes` without splitting a double-byte character.
std::string IniReadResult(std::string_view value, std::size_t maxBytes);

/// The number in a value as the integer read takes it: leading bytes up to
/// space skipped, an optional sign, an optional 0x, 0o or 0b prefix, then digits
/// of that base up to the first other character; wraps at 32 bits.
int ParseIniNumber(std::string_view text);

}  // namespace platform::detail
