#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Where each item's local header starts, read from the central directory of
/// the archive at `utf8SystemPath` (the path form libzip opens), in the
/// directory's order. libzip does not tell it; two items at one offset share
/// their data, the trick of archives that unpack to far more than they hold.
/// False when the directory cannot be read.
bool ReadZipItemOffsets(const std::string& utf8SystemPath, std::vector<std::uint64_t>& offsets);
