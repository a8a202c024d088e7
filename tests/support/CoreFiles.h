#pragma once

#include <string>

namespace testing_support {

/// Writes a file named in the core's form through the platform layer, with
/// the folders it needs; false when it cannot be made or written whole.
bool WriteCoreFile(const std::string& path, const std::string& content);

/// Whole content of a file named in the core's form ("" when it cannot be read).
std::string ReadCoreFile(const std::string& path);

}  // namespace testing_support
