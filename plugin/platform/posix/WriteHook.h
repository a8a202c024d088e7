#pragma once

#include <sys/types.h>

#include <cstddef>

// Fault injection for tests of the Linux build: the write call behind
// platform::WriteFileHandle can be replaced, so that a test can make a write
// come up short or fail as on a full disk.
namespace platform::detail {

using WriteCall = ssize_t (*)(int fd, const void* data, std::size_t size);

/// Replaces the write call; null puts write() back.
void SetWriteCallForTests(WriteCall call);

}  // namespace platform::detail
