#pragma once

#include <string>

namespace Util {

/// The host's MIME decoding of `text`, or `text` itself when it is empty or
/// the host gives back nothing or an empty text.
std::string DecodeMimeText(const std::string& text);

}  // namespace Util

namespace mail {

/// Asks the host to decode the MIME words of `text`: false when the host has
/// no decoder or gives back nothing; otherwise `decoded` holds its answer,
/// which may be empty. The host's text is released.
bool DecodeThroughHost(const std::string& text, std::string& decoded);

}  // namespace mail
