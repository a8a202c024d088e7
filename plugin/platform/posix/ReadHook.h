#pragma once

#include <sys/types.h>

#include <cstddef>

// Fault injection for tests of the Linux build: the read call behind
// platform::ReadFileHandle can be replaced, so that a test can make a read
// fail part-way through a file.
namespace platform::detail {

using ReadCall = ssize_t (*)(int fd, void* data, std::size_t size);

/// Replaces the read call; null puts read() back.
void SetReadCallForTests(ReadCall call);

}  // namespace platform::detail
