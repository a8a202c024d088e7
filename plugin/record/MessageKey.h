#pragma once

#include <cstdint>
#include <string_view>

namespace record {

/// What the record knows a message by, so that it never keeps the message's
/// own text: a 64-bit FNV-1a hash of its Message-Id (the raw value, blanks
/// and line ends taken out), or, for a message without one, of its header
/// block without the spam header field named `spamFieldName` ("X-Tolvane"),
/// which the plug-in adds and takes away. A folded line counts the same
/// whether its break is CR LF or LF.
std::uint64_t MessageKey(std::string_view message, std::string_view spamFieldName);

}  // namespace record
