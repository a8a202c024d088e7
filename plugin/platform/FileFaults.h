#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Fault injection for tests of both builds: a rename can be failed (or made to
// throw) before the system is asked, the free space of the drive that holds a
// folder can be set, and the process can be ended part-way through a series
// of file moves, as a crash or a kill would end it.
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

/// The exit code of a process ended by EndProcessAfterFileStepsForTests.
constexpr int kEndedAtFileStepExitCode = 86;

/// After `steps` more file steps (a RenameFile, a ReplaceFileAtomically or a
/// DeleteFileAt, whether it succeeds or not), the next one ends the process at
/// once instead, before the system is asked: no destructor, handler or buffer
/// flush runs, as after a kill. A negative value stops counting.
void EndProcessAfterFileStepsForTests(long steps);

/// Called by each file step first: counts it, and ends the process when the
/// steps given above are used up.
void CountFileStepForTests();

/// Ends the process at once with `exitCode` (this platform's own way).
[[noreturn]] void EndProcessAtOnce(int exitCode);

}  // namespace platform::detail
