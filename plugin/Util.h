#pragma once

#include "platform/Files.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Text and header helpers for code page 932 byte strings. A character is one
// single byte or a lead byte with its trail byte; a lead byte that ends a text
// counts as one character on its own, so no walk ever steps past the end.
namespace Util {

/// The blanks most callers trim.
constexpr const char* kBlanks = " \t\r\n";

/// The size of the buffer a mail address is parsed into; the address is at
/// most one byte less.
constexpr std::size_t kMailAddressSize = 512;

/// `text` without the leading and trailing characters that are in `set`.
/// Double-byte characters in `set` match only the same double-byte character;
/// single bytes only the same single-byte character (never a trail byte).
std::string Trim(std::string_view text, std::string_view set = kBlanks);
/// The same for a pointer that may be null; null gives an empty text.
std::string Trim(const char* text, const char* set = kBlanks);

/// Replaces every occurrence of `oldText` in `text`, searching byte-wise from
/// the start and going on after each inserted `newText`, so an inserted text is
/// never searched again. An empty `text` or `oldText` changes nothing.
void ReplaceAll(std::string& text, std::string_view oldText, std::string_view newText);

/// Makes every line end CR LF: lone CR and lone LF become CR LF.
void NormalizeLineEnds(std::string& text);

/// Byte position of the first match of `pattern` in `text` at or after `start`,
/// ASCII letters compared without regard to case; npos when there is none.
std::size_t FindTextNoCase(std::string_view text, std::string_view pattern, std::size_t start = 0);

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

/// The host's MIME decoding of `text`, or `text` itself when it is empty or
/// the host gives back nothing or an empty text.
std::string DecodeMimeText(const std::string& text);

/// `GetHeaderField`, then `DecodeMimeText`.
std::string GetDecodedHeaderField(std::string_view message, std::string_view name);
std::string GetDecodedHeaderField(const char* message, const char* name);

/// Splits one address ("Name <addr>", "\"Name\" <addr>", "addr (Name)" or a
/// bare "addr") into its display name, at most `displayNameSize` - 1 bytes,
/// and its mail address, at most kMailAddressSize - 1 bytes. Cuts never split
/// a double-byte character.
void ParseMailAddress(std::string_view text, std::size_t displayNameSize, std::string& displayName,
                      std::string& mailAddress);

/// `ParseMailAddress`, then the display name decoded by the host; the decoded
/// text replaces it when it is shorter than `displayNameSize`.
void ParseFromAddress(std::string_view text, std::size_t displayNameSize, std::string& displayName,
                      std::string& mailAddress);

/// Writes all `size` bytes of `data`, write after write; false, with the
/// system error logged, when a write fails or makes no progress.
bool WriteToFile(platform::FileHandle file, const char* data, std::uint32_t size);

/// "True" or "False".
const char* BoolToText(bool value);

/// The first `maxBytes` bytes of `text`, one byte fewer when the cut would
/// leave the lead byte of a double-byte character at the end.
std::string CutToBytes(std::string_view text, std::size_t maxBytes);


}  // namespace Util
