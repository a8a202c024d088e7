#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Fault injection for tests of both builds: a rename or a delete can be failed
// (or made to throw) before the system is asked, and the free space of the
// drive that holds a folder can be set.
namespace platform::detail {

/// Called before every RenameFile with its two paths. A non-zero result is the
/// system error code the rename fails with; 0 lets the system do it.
using RenameHook = unsigned long (*)(const std::string& from, const std::string& to);

/// Replaces the hook; null removes it.
void SetRenameHookForTests(RenameHook hook);
RenameHook RenameHookForTests();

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
