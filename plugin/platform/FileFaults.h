#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Fault injection for tests of both builds: a rename or a delete can be failed
// (or made to throw) before the system is asked, a file's opens for reading
// can be failed, and the free space of the drive that holds a folder can be set.
namespace platform::detail {

/// Called before every RenameFile with its two paths. A non-zero result is the
/// system error code the rename fails with; 0 lets the system do it.
using RenameHook = unsigned long (*)(const std::string& from, const std::string& to);

/// Replaces the hook; null removes it.
void SetRenameHookForTests(RenameHook hook);
RenameHook RenameHookForTests();

/// The next `count` opens for reading of the file at `path` (OpenFileForRead,
/// ReadWholeFile; the path as the caller gives it) fail with the system error
/// code `error`, as when another program holds the file without sharing; a
/// count of 0 takes the fault away.
void SetReadFailuresForTests(const std::string& path, unsigned long error, int count);
/// The error the next open for reading of `path` fails with, counting it; 0
/// when it is not to fail. Each twin asks before it opens.
unsigned long TakeReadFailureForTests(const std::string& path);
/// The opens for reading of the faulty path tried so far, failed or not.
int ReadTriesForTests();

/// The free space GetFreeDiskSpace reports in place of the system's; an empty
/// value puts the system's back.
void SetFreeSpaceForTests(std::optional<std::uint64_t> bytes);

/// Called before every DeleteFileAt with its path. A non-zero result is the
/// system error code the delete fails with; 0 lets the system do it.
using DeleteHook = unsigned long (*)(const std::string& path);

/// Replaces the hook; null removes it.
void SetDeleteHookForTests(DeleteHook hook);
DeleteHook DeleteHookForTests();

}  // namespace platform::detail
