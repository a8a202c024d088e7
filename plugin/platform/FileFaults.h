#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Fault injection for tests of both builds: a rename or a delete can be failed
// (or made to throw) before the system is asked, a file's opens for reading
// can be failed, the free space of the drive that holds a folder can be set,
// and the process can be ended part-way through a series of file moves, as a
// crash or a kill would end it.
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
