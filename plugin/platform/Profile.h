#pragma once

#include "SysResult.h"

#include <cstddef>
#include <string>

// INI files read and written the way the system's profile functions do it:
// sections and keys looked up without regard to case, values trimmed of blanks
// and of one pair of enclosing quotes, and a write that changes only the one
// key it names, keeping every other section and key in its place.
namespace platform {

/// The longest value a read gives, in bytes.
constexpr std::size_t kMaxProfileValueBytes = 2047;

/// The value of `key` in `section` of the file at `path`, or `defaultValue`
/// (trailing spaces removed) when the file, the section or the key is missing.
/// Cut to kMaxProfileValueBytes without splitting a double-byte character.
std::string ReadProfileText(const std::string& path, const std::string& section, const std::string& key,
                            const std::string& defaultValue);

/// The value of `key` read as a number (decimal, or with a 0x, 0o or 0b
/// prefix; a leading sign; reading stops at the first other character), or
/// `defaultValue` when the key is missing or its value empty.
int ReadProfileInt(const std::string& path, const std::string& section, const std::string& key, int defaultValue);

/// Sets `key` in `section` to `value`, creating the file and the section when
/// they are missing. Lines end in CR LF.
SysResult WriteProfileText(const std::string& path, const std::string& section, const std::string& key,
                           const std::string& value);

}  // namespace platform
