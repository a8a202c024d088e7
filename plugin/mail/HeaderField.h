#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Header fields of a message text: RFC 822 style, CR LF line ends, the header
// ending at the first empty line.
namespace Util {

/// Where a header field is in a message text: byte offsets from the start of
/// the text of its name, its colon, its value and the end of the field (just
/// after the CR LF that ends its last line).
struct HeaderFieldPos {
    std::size_t name = 0;
    std::size_t colon = 0;
    std::size_t value = 0;
    std::size_t end = 0;
};

/// Finds the field `name` in the header of `message` (the text before the
/// first empty line). The name must start the text or a line and be followed
/// at once by ":"; lines that start with a space or a tab continue the field.
/// False for an empty name, a message without an empty line, a field not in
/// the header, or a field whose last line has no CR LF.
bool FindHeaderField(std::string_view message, std::string_view name, HeaderFieldPos& pos);
/// The same with pointers that may be null; a null argument fails.
bool FindHeaderField(const char* message, const char* name, HeaderFieldPos* pos);

/// The raw value of the field: from after the colon and its blanks up to the
/// final CR LF. Folded line breaks and the blanks of continuation lines stay.
/// Empty when not found; `found` (may be null) receives whether it was.
std::string GetHeaderField(std::string_view message, std::string_view name, bool* found = nullptr);
/// The same with pointers that may be null.
std::string GetHeaderField(const char* message, const char* name, bool* found = nullptr);

/// `GetHeaderField`, then `DecodeMimeText`.
std::string GetDecodedHeaderField(std::string_view message, std::string_view name);
std::string GetDecodedHeaderField(const char* message, const char* name);

}  // namespace Util
