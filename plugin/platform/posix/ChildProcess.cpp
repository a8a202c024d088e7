#include "platform/ChildProcess.h"
#include "platform/ChildRun.h"

#include "CommandLine.h"
#include "PathTranslation.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

extern char** environ;

namespace platform {

namespace {

SysCall Record(const char* name, bool ok) { return {name, ok ? SysResult::Success() : SysResult::Failure(errno)}; }

// A program path with a folder in it but not from the root, made whole from
// this process's current folder; any other is looked for as it stands.
std::string FromThisFolder(const std::string& program) {
    if (program.empty() || program[0] == '/' || program.find('/') == std::string::npos) return program;
    char here[4096];
    return getcwd(here, sizeof here) ? std::string(here) + "/" + program : program;
}

void CloseEnd(FileHandle& end) {
    if (end != kInvalidFile) close(static_cast<int>(end));
    end = kInvalidFile;
}

// A pipe end must not be one of the standard descriptors, or handing the
// ends to the child as 0, 1 and 2 could overwrite one with another.
bool MoveAboveStandard(int& fd) {
    if (fd > 2) return true;
    // An end that came out as 0, 1 or 2 is copied to the lowest free number from 3 up. The old
    // number is closed even when the copy fails; fd is then -1 and the caller has nothing left to
    // close for it.
    int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    close(fd);
    fd = moved;
    return moved >= 0;
}

/// A pipe whose ends are closed in a started program; the child's end is made
/// its standard descriptor by the start itself.
bool MakePipe(int& readEnd, int& writeEnd, SysCallTrace& trace) {
    int ends[2];
    // Close-on-exec is set as the pipe is made, so a program another thread starts at that moment
    // cannot inherit an end and hold the pipe open.
    bool ok = pipe2(ends, O_CLOEXEC) == 0;
    if (ok) {
        ok = MoveAboveStandard(ends[0]);
        if (ok) {
            ok = MoveAboveStandard(ends[1]);
            if (!ok) close(ends[0]);
        } else {
            close(ends[1]);
        }
    }
    trace.push_back(Record("pipe2()", ok));
    if (!ok) return false;
    readEnd = ends[0];
    writeEnd = ends[1];
    return true;
}

int OpenPidFd(pid_t pid) {
#ifdef SYS_pidfd_open
    // The descriptor polls readable once the process ends. A result of -1, here or from a kernel
    // without the call, sends WaitForChild to its look-and-sleep loop.
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

void Reap(ChildProcess& child) {
    int status = 0;
    while (waitpid(static_cast<pid_t>(child.process), &status, 0) < 0 && errno == EINTR) {
    }
    child.collected = true;
    child.exitStatus = status;
}

// Ties the two spawn objects to a scope, so each return from StartChild destroys them; a copy
// would destroy them twice.
class SpawnSetup {
public:
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

}  // namespace

const ChildCallNames& ChildCalls() {
    static const ChildCallNames names = {
        "posix_spawn()", "pthread_create()", "poll()", "ioctl()", "read()", "pthread_cond_timedwait()",
        "kill()",        "waitpid()",        0,        ETIMEDOUT,
    };
    return names;
}

bool CreateInputPipe(ChildPipes& pipes, SysCallTrace& trace) {
    pipes.hasInput = true;
    int readEnd, writeEnd;
    if (!MakePipe(readEnd, writeEnd, trace)) return false;
    pipes.inputChildEnd = readEnd;
    pipes.inputParentEnd = writeEnd;
    return true;
}

bool CreateOutputPipe(ChildPipes& pipes, SysCallTrace& trace) {
    pipes.hasOutput = true;
    int readEnd, writeEnd;
    if (!MakePipe(readEnd, writeEnd, trace)) return false;
    // Standard error is the same descriptor, made descriptor 2 at the start.
    pipes.outputChildEnd = writeEnd;
    pipes.outputParentEnd = readEnd;
    return true;
}

std::string ChildArgumentPath(const std::string& path) { return detail::ToNativePath(path); }

SysResult StartChild(const std::string& commandLine, ChildPipes& pipes, ChildProcess& child,
                     const std::string& currentFolder) {
    std::vector<std::string> arguments = detail::SplitCommandLine(commandLine);
    for (std::string& argument : arguments) argument = detail::ToNativePath(argument);
    // The folder is changed before the program is looked for: a relative
    // program path is made whole first, as Windows looks for it from the
    // parent's folder.
    if (!currentFolder.empty() && !arguments.empty()) arguments[0] = FromThisFolder(arguments[0]);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    SpawnSetup setup;
    int error = 0;
    if (pipes.hasInput) error = posix_spawn_file_actions_adddup2(&setup.actions, static_cast<int>(pipes.inputChildEnd), 0);
    if (!error && pipes.hasOutput) {
        error = posix_spawn_file_actions_adddup2(&setup.actions, static_cast<int>(pipes.outputChildEnd), 1);
        if (!error) error = posix_spawn_file_actions_adddup2(&setup.actions, static_cast<int>(pipes.outputChildEnd), 2);
    }
    // Only the standard descriptors are inherited: the child, and anything it
    // starts, must hold no other descriptor of the host.
    if (!error) error = posix_spawn_file_actions_addclosefrom_np(&setup.actions, 3);
    const std::string folder = currentFolder.empty() ? "" : detail::ToNativePath(currentFolder);
    if (!error && !folder.empty()) error = posix_spawn_file_actions_addchdir_np(&setup.actions, folder.c_str());
    // A process group of its own, a clean signal mask, and SIGPIPE as usual.
    sigset_t empty, pipeSignal;
    sigemptyset(&empty);
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    if (!error) error = posix_spawnattr_setpgroup(&setup.attributes, 0);
    if (!error) error = posix_spawnattr_setsigmask(&setup.attributes, &empty);
    if (!error) error = posix_spawnattr_setsigdefault(&setup.attributes, &pipeSignal);
    if (!error) {
        error = posix_spawnattr_setflags(&setup.attributes,
                                         POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    pid_t pid = -1;
    if (!error && argv[0][0] == '\0') error = ENOENT;
    if (!error) error = posix_spawnp(&pid, argv[0], &setup.actions, &setup.attributes, argv.data(), environ);

    CloseEnd(pipes.inputChildEnd);
    CloseEnd(pipes.outputChildEnd);
    CloseEnd(pipes.errorChildEnd);
    if (error) return SysResult::Failure(static_cast<unsigned long>(error));
    child.process = pid;
    child.waitable = OpenPidFd(pid);
    child.collected = false;
    return SysResult::Success();
}

ChildWait WaitForChild(ChildProcess& child, unsigned timeoutMs, FileHandle output) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // The time left is worked out afresh on each pass, so an interrupted poll does not start
        // the full wait again.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        const int wait = left > 0 ? static_cast<int>(left) : 0;
        if (child.collected) return {WaitResult::Ended, 1, 0};
        if (child.waitable >= 0) {
            pollfd entries[2] = {{static_cast<int>(child.waitable), POLLIN, 0}, {static_cast<int>(output), POLLIN, 0}};
            int ready = poll(entries, output != kInvalidFile ? 2 : 1, wait);
            // The process is entry 0 and wins when both are ready. Output alone gives ready = 1
            // with no events on entry 0, which returns TimedOut before the deadline and lets the
            // caller read.
            if (ready > 0 && entries[0].revents != 0) return {WaitResult::Ended, static_cast<unsigned long>(ready), 0};
            if (ready >= 0) return {WaitResult::TimedOut, static_cast<unsigned long>(ready), 0};
            if (errno != EINTR) return {WaitResult::Failed, static_cast<unsigned long>(ready), static_cast<unsigned long>(errno)};
            continue;
        }
        // Without a process descriptor: look, and sleep a little between looks.
        siginfo_t info = {};
        // WNOWAIT leaves the ended child to be collected, so GetChildExitCode can still fetch its
        // status. With WNOHANG a running child gives success and si_pid 0.
        if (waitid(P_PID, static_cast<id_t>(child.process), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
            if (errno == EINTR) continue;
            return {WaitResult::Failed, static_cast<unsigned long>(-1), static_cast<unsigned long>(errno)};
        }
        if (info.si_pid != 0) return {WaitResult::Ended, 1, 0};
        if (wait == 0) return {WaitResult::TimedOut, 0, 0};
        std::this_thread::sleep_for(std::chrono::milliseconds(wait < 5 ? wait : 5));
    }
}

SysResult PeekPipe(FileHandle pipe, std::uint32_t& available, bool& closed) {
    available = 0;
    closed = false;
    int bytes = 0;
    if (ioctl(static_cast<int>(pipe), FIONREAD, &bytes) != 0) return SysResult::Failure(errno);
    if (bytes > 0) {
        available = static_cast<std::uint32_t>(bytes);
        return SysResult::Success();
    }
    // Nothing waits: the end of the output once no writer is left.
    pollfd entry = {static_cast<int>(pipe), POLLIN, 0};
    if (poll(&entry, 1, 0) > 0 && (entry.revents & (POLLHUP | POLLERR)) != 0) closed = true;
    return SysResult::Success();
}

SysResult ReadPipe(FileHandle pipe, char* buffer, std::uint32_t size, std::uint32_t& got) {
    got = 0;
    ssize_t done;
    do {
        done = read(static_cast<int>(pipe), buffer, size);
    } while (done < 0 && errno == EINTR);
    if (done < 0) return SysResult::Failure(errno);
    got = static_cast<std::uint32_t>(done);
    return SysResult::Success();
}

SysResult TerminateChild(ChildProcess& child) {
    if (child.collected) return SysResult::Success();
    if (kill(static_cast<pid_t>(child.process), SIGKILL) != 0) return SysResult::Failure(errno);
    Reap(child);
    return SysResult::Success();
}

SysResult GetChildExitCode(ChildProcess& child, unsigned long& exitCode) {
    // Blocks until the child ends unless its status is already stored, and stores it so that a
    // later call gives the same answer.
    if (!child.collected) {
        int status = 0;
        pid_t done;
        while ((done = waitpid(static_cast<pid_t>(child.process), &status, 0)) < 0 && errno == EINTR) {
        }
        if (done < 0) return SysResult::Failure(errno);
        child.collected = true;
        child.exitStatus = status;
    }
    if (WIFEXITED(child.exitStatus)) {
        exitCode = static_cast<unsigned long>(WEXITSTATUS(child.exitStatus));
        return SysResult::Success();
    }
    // A child ended by a signal has no exit code; the failure carries the signal number, 9 after
    // SIGKILL.
    return SysResult::Failure(WIFSIGNALED(child.exitStatus) ? static_cast<unsigned long>(WTERMSIG(child.exitStatus)) : 0);
}

void CloseChild(ChildProcess& child) {
    // The number must be positive: kill with -1 would signal every process it may reach, and with
    // 0 this process's own group.
    if (child.process > 0 && !child.collected) {
        kill(static_cast<pid_t>(child.process), SIGKILL);
        Reap(child);
    }
    if (child.waitable >= 0) close(static_cast<int>(child.waitable));
    child.process = child.waitable = child.thread = -1;
}

void PrepareThreadForPipeWrites() {
    // SIGPIPE is sent to the writing thread itself; blocked, it stays pending
    // in this thread and is dropped when the thread ends.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    // A write to a pipe whose reader is gone then fails with EPIPE instead of ending the host.
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
}

}  // namespace platform
