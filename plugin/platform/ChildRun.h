#pragma once

#include "Files.h"
#include "SysResult.h"

#include <cstddef>
#include <string>

// One child process run to its end: started, fed its input, drained of its
// output, waited for within a limit, and released. The pipes and the thread
// that writes the input stay inside; the caller hands in what to run and gets
// back how the run ended, with every step reported as it happens for its log.
namespace platform {

/// The child's standard input is written by a thread of the run with this
/// routine: it writes `length` bytes of `input` to `*writeEnd`, then closes it
/// and sets it to kInvalidFile so that the child sees the end of its input.
/// Whatever it throws is caught; the end is closed for it if it did not.
using InputWriter = void (*)(const char* input, std::size_t length, FileHandle* writeEnd);

/// What to run, and the waits of the run in milliseconds.
struct ChildRunRequest {
    /// The program and its arguments in the Windows form, paths in the core's form.
    std::string commandLine;
    /// The child's current folder; this process's own when empty. The program
    /// itself is looked for as from this process's folder either way.
    std::string folder;
    /// The child's standard input, when `writer` is given (0 bytes allowed).
    const char* input = nullptr;
    std::size_t inputLength = 0;
    InputWriter writer = nullptr;
    /// The child's standard output and standard error go to the result's output.
    bool collectOutput = false;
    /// The whole run, counted from the child's start; a child still running
    /// then is ended.
    unsigned runMs = 60000;
    /// The longest single wait for the child while its output is collected.
    unsigned pollMs = 1000;
    /// How long the writer may take once the output is collected.
    unsigned writerMs = 5000;
    /// The pause before the one more start a child that did not start gets.
    unsigned restartPauseMs = 250;
};

/// How a run ended.
enum class ChildEnd {
    /// The child ended by itself and left an exit code.
    Exited,
    /// The child did not start, twice, or its pipes could not be made.
    NotStarted,
    /// The child was ended by the run: past the limit, its input not taken,
    /// or no thread for its input.
    Ended,
    /// The child ended but a wait failed or it left no exit code.
    Failed,
};

struct ChildRunResult {
    ChildEnd end = ChildEnd::NotStarted;
    /// The exit code when `end` is Exited.
    unsigned long exitCode = 0;
    /// Standard output and standard error, as far as they came, when collected.
    std::string output;
};

/// One step of a run, reported as it happens. `call` is the system call's
/// name with "()" as the log shows it on this platform.
struct ChildRunStep {
    enum class Kind {
        /// A call and its outcome.
        Call,
        /// A wait for the child or the writer: `value` is the wait status.
        Wait,
        /// A look into or a read from the output pipe: `value` is the bytes.
        Bytes,
        /// The exit code read: `value` is the code.
        ExitCode,
        /// The child's start and its command line.
        Start,
        /// A child that did not start is started once more after `value` ms.
        Restart,
        /// The output is collected: `output` is all of it.
        Output,
    };
    Kind kind;
    const char* call;
    SysResult result;
    unsigned long value = 0;
    const std::string* commandLine = nullptr;
    const std::string* output = nullptr;
};

/// Receives the steps of a run, on the thread that runs it.
class ChildRunObserver {
public:
    virtual ~ChildRunObserver() = default;
    virtual void Step(const ChildRunStep& step) = 0;
};

/// Runs `request` to its end. Without input no thread is started, so a run
/// without input may be made while the system's loader lock is held.
ChildRunResult RunChild(const ChildRunRequest& request, ChildRunObserver& observer);

/// A path of the core's form as the child finds it among its arguments, and
/// so as it prints the path back: the path itself on Windows, the native path
/// elsewhere.
std::string ChildArgumentPath(const std::string& path);

}  // namespace platform
