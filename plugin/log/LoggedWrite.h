#pragma once

#include "platform/Files.h"

#include <cstdint>

namespace Util {

/// Writes all `size` bytes of `data`, write after write; false, with the
/// system error logged, when a write fails or makes no progress.
bool WriteToFile(platform::FileHandle file, const char* data, std::uint32_t size);

}  // namespace Util
