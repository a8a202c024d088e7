#pragma once

#include "Files.h"
#include "SysResult.h"

#include <cstdint>
#include <string>
#include <vector>

// The twins' primitives of a child process whose standard handles may be
// pipes to this process. Only ChildRun.cpp uses them: the rest of the plug-in
// runs a child through RunChild (ChildRun.h) and never sees a pipe.
//
// How a run goes: the caller makes the pipes it needs (CreateInputPipe,
// CreateOutputPipe), starts the child (StartChild, which closes this
// process's copies of the child's pipe ends, so that the end of the output
// comes when the child closes its own and a write to the input fails once the
// child is gone), writes the input pipe from a thread, drains the output pipe
// (PeekPipe, ReadPipe) between short waits for the child (WaitForChild),
// reads the exit code and releases the child (CloseChild); the pipe ends are
// plain files to close (CloseFile).
//
// The functions do the system calls and report what happened; the caller
// logs. Where several calls are made, each is listed in a SysCallTrace under
// the name the log shows for it (ChildCalls()).
namespace platform {

/// One system call made: its name with "()" and its outcome.
struct SysCall {
    const char* name;
    SysResult result;
};
using SysCallTrace = std::vector<SysCall>;

/// The names of the calls a run makes on this platform, as the log shows them,
/// and the wait statuses the log shows for a thread that ended or did not.
struct ChildCallNames {
    const char* createProcess;
    const char* createThread;
    const char* waitProcess;
    const char* peekPipe;
    const char* readPipe;
    const char* waitThread;
    const char* terminateProcess;
    const char* exitCode;
    unsigned long threadEndedStatus;
    unsigned long threadTimeoutStatus;
};
const ChildCallNames& ChildCalls();

/// The pipe ends of one run. The ends marked "child" are handed to the child
/// and closed here by StartChild; the "parent" ends stay with this process
/// and are not inherited.
struct ChildPipes {
    FileHandle inputChildEnd = kInvalidFile;
    FileHandle inputParentEnd = kInvalidFile;
    FileHandle outputChildEnd = kInvalidFile;
    /// The child's standard error: a second handle to the output pipe.
    FileHandle errorChildEnd = kInvalidFile;
    FileHandle outputParentEnd = kInvalidFile;
    bool hasInput = false;
    bool hasOutput = false;
};

/// Makes the pipe for the child's standard input. False at the first call that
/// fails; `trace` receives every call made, the failed one last.
bool CreateInputPipe(ChildPipes& pipes, SysCallTrace& trace);

/// Makes the pipe that the child's standard output and standard error both go to.
bool CreateOutputPipe(ChildPipes& pipes, SysCallTrace& trace);

/// A started child; the fields are the platform's own.
struct ChildProcess {
    std::intptr_t process = -1;
    std::intptr_t waitable = -1;
    std::intptr_t thread = -1;
    bool collected = false;
    int exitStatus = 0;
};

/// Starts the child from a command line in the Windows form (the program and
/// its arguments, each in double quotes where needed; paths in the core's
/// form). With pipes, the child gets explicit standard handles: the pipe ends,
/// and this process's own standard handles for a direction without a pipe;
/// without any, it gets none. It inherits no other handle of this process,
/// has no console window and runs in a process group of its own. It runs in
/// `currentFolder` (a path of the core's form), or in this process's current
/// folder when that is empty; the program itself is looked for as from this
/// process's folder either way. The child's pipe ends are closed whether or
/// not the start succeeded.
SysResult StartChild(const std::string& commandLine, ChildPipes& pipes, ChildProcess& child,
                     const std::string& currentFolder);

enum class WaitResult { Ended, TimedOut, Failed };

/// The outcome of a wait: the status the log shows and the error of a failure.
struct ChildWait {
    WaitResult result;
    unsigned long status;
    unsigned long error;
};

/// Waits at most `timeoutMs` for the child to end. Given an output pipe, the
/// wait may also end early (TimedOut) when output waits in it, where the
/// platform can wait for a pipe; elsewhere the pipe is not looked at.
ChildWait WaitForChild(ChildProcess& child, unsigned timeoutMs, FileHandle output = kInvalidFile);

/// How many bytes wait in the pipe, without reading them. `closed` is set when
/// nothing waits and no writer is left: the end of the output.
SysResult PeekPipe(FileHandle pipe, std::uint32_t& available, bool& closed);

/// One read of at most `size` bytes; call it with at most what PeekPipe
/// reported, so that it does not block.
SysResult ReadPipe(FileHandle pipe, char* buffer, std::uint32_t size, std::uint32_t& got);

/// Ends the child at once (exit code -1 where the platform has exit codes to give).
SysResult TerminateChild(ChildProcess& child);

/// The exit code of a child that has ended. A child ended by a signal has none:
/// a failure with the signal number as its code.
SysResult GetChildExitCode(ChildProcess& child, unsigned long& exitCode);

/// Releases the child. One that was neither waited for nor ended is ended first,
/// so that it never runs on unattended.
void CloseChild(ChildProcess& child);

/// Called first by a thread that writes to a pipe: a write to a pipe whose
/// reader is gone then fails with an error instead of ending the process.
void PrepareThreadForPipeWrites();

}  // namespace platform
