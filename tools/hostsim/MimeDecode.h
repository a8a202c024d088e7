#pragma once

#include <string>

namespace hostsim {

/// Decodes the MIME encoded words of a header text ("=?charset?B?...?=" and
/// "=?charset?Q?...?=") into code page 932, dropping the blanks between two
/// adjacent encoded words. Charsets: ISO-2022-JP, Shift_JIS, EUC-JP, UTF-8
/// and US-ASCII. Text outside encoded words is kept. False when an encoded
/// word cannot be decoded (bad encoding, unknown charset, invalid bytes).
bool DecodeMimeHeader(const std::string& text, std::string& decoded, std::string& charset);

/// ISO-2022-JP (ASCII, JIS X 0201 Roman and JIS X 0208) to code page 932;
/// false on an unknown escape or a malformed character.
bool Iso2022JpToCp932(const std::string& text, std::string& out);

}  // namespace hostsim
