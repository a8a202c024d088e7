#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Util {

/// The size of the buffer a mail address is parsed into; the address is at
/// most one byte less.
constexpr std::size_t kMailAddressSize = 512;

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

}  // namespace Util
