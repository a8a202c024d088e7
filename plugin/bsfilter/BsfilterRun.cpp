// One run of bsfilter as a child process.
//
// How it works: the calling thread makes the pipes, starts the child and, with
// an input, a writer thread that feeds the input pipe and closes it, so that a
// child that reads while it writes never blocks us and sees the end of its
// input. The calling thread meanwhile drains the output pipe between short
// waits for the child; the waits grow while nothing comes and return as soon
// as the child ends. The whole run is bounded from the child's start: a child
// still running then is ended and the result is -1, so a hung bsfilter never
// holds the host, nor runs on beside the next run on the same database. A
// child that does not start at all gets one more start after a short pause.
//
// Without an input no thread is started: the start-up run happens while the
// system's loader lock is held, where a new thread could not start.

#include "bsfilter/Bsfilter.h"

#include "Locks.h"
#include "Util.h"
#include "log/Logger.h"
#include "platform/ChildProcess.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const char* const kFunction = "ExecBsfilter()";

void LogCalls(const platform::SysCallTrace& trace) {
    for (const platform::SysCall& call : trace) {
        if (call.result.ok) {
            LogWrite(LOG_SITE(LOG_DEBUG, kFunction), "%s: succeeded.", call.name);
        } else {
            LogWrite(LOG_SITE(LOG_ERROR, kFunction), "%s: LastError: [%lu].", call.name, call.result.error);
        }
    }
}

unsigned RemainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<unsigned>(left) : 0;
}

/// The writer thread and the flag it raises when done, for a wait with a limit.
class StdinWriter {
public:
    explicit StdinWriter(StdinWriterArgs args) : m_args(args) {}
    ~StdinWriter() { Join(); }
    StdinWriter(const StdinWriter&) = delete;
    StdinWriter& operator=(const StdinWriter&) = delete;

    /// Starts the thread; throws std::system_error when it cannot start.
    void Start() {
        m_thread = std::thread([this] { Run(); });
    }
    /// True from the start until Join.
    bool Started() const { return m_thread.joinable(); }

    bool WaitFinished(unsigned timeoutMs) {
        std::unique_lock<std::mutex> hold(m_lock);
        return m_finished.wait_for(hold, std::chrono::milliseconds(timeoutMs), [this] { return m_done; });
    }

    /// Waits for the thread to end. Call it only once the child is gone or the
    /// input is written: then a blocked write has failed and the thread ends.
    void Join() {
        if (m_thread.joinable()) m_thread.join();
    }

private:
    void Run() noexcept {
        try {
            platform::PrepareThreadForPipeWrites();
            WriteBsfilStdinThread(&m_args);
        } catch (...) {
            // Nothing may leave a thread; the handle is closed below all the same.
        }
        if (*m_args.writeHandle != platform::kInvalidFile) {
            platform::CloseFile(*m_args.writeHandle);
            *m_args.writeHandle = platform::kInvalidFile;
        }
        std::lock_guard<std::mutex> hold(m_lock);
        m_done = true;
        m_finished.notify_all();
    }

    StdinWriterArgs m_args;
    std::thread m_thread;
    std::mutex m_lock;
    std::condition_variable m_finished;
    bool m_done = false;
};

/// Closes every pipe end still open.
void ClosePipes(platform::ChildPipes& pipes) {
    for (platform::FileHandle* end : {&pipes.inputChildEnd, &pipes.inputParentEnd, &pipes.outputChildEnd,
                                      &pipes.errorChildEnd, &pipes.outputParentEnd}) {
        platform::CloseFile(*end);
        *end = platform::kInvalidFile;
    }
}

/// Everything a run holds, released in one place.
struct RunResources {
    platform::ChildPipes pipes;
    platform::ChildProcess child;
    bool started = false;
    bool ended = false;  // the child was ended by us

    ~RunResources() {
        if (started) platform::CloseChild(child);
        ClosePipes(pipes);
    }

    void EndChild() {
        const platform::SysResult result = platform::TerminateChild(child);
        const char* name = platform::ChildCalls().terminateProcess;
        if (result.ok) {
            LogWrite(LOG_SITE(LOG_DEBUG, kFunction), "%s: succeeded.", name);
        } else {
            LogWrite(LOG_SITE(LOG_ERROR, kFunction), "%s: LastError: [%lu].", name, result.error);
        }
        ended = true;
    }
};

enum class Collected { ChildEnded, WaitFailed, TimedOut };

enum class Started { Yes, NoPipes, NotStarted };

/// Makes the pipes the run needs and starts the child. A child that does not
/// start leaves every pipe end closed, ready for another try.
Started MakePipesAndStart(RunResources& run, const std::string& commandLine, const std::string& folder, bool withInput,
                          bool withOutput) {
    platform::SysCallTrace trace;
    if (withInput) {
        const bool made = platform::CreateInputPipe(run.pipes, trace);
        LogCalls(trace);
        if (!made) return Started::NoPipes;
    }
    if (withOutput) {
        trace.clear();
        const bool made = platform::CreateOutputPipe(run.pipes, trace);
        LogCalls(trace);
        if (!made) return Started::NoPipes;
    }
    const platform::SysResult start = platform::StartChild(commandLine, run.pipes, run.child, folder);
    if (!start.ok) {
        LogWrite(LOG_SITE(LOG_ERROR, kFunction), "%s: LastError: [%lu], command: [%s].",
                 platform::ChildCalls().createProcess, start.error, commandLine.c_str());
        ClosePipes(run.pipes);
        run.pipes = platform::ChildPipes{};
        return Started::NotStarted;
    }
    run.started = true;
    return Started::Yes;
}

/// Moves what waits in the pipe to `output`, read by read, until nothing
/// waits; a failed peek or read is logged and ends the pass.
void DrainPipe(platform::FileHandle pipe, std::string& output, std::vector<char>& buffer, bool& gotAny,
               bool& closed) {
    const platform::ChildCallNames& calls = platform::ChildCalls();
    for (;;) {
        std::uint32_t available = 0;
        platform::SysResult peek = platform::PeekPipe(pipe, available, closed);
        if (!peek.ok) {
            LogWrite(LOG_SITE(LOG_ERROR, kFunction), "%s: LastError: [%lu].", calls.peekPipe, peek.error);
            return;
        }
        LogWrite(LOG_SITE(LOG_DEBUG, kFunction), "%s: succeeded. readBytes: [%lu].", calls.peekPipe,
                 static_cast<unsigned long>(available));
        if (closed || available == 0) return;
        std::uint32_t got = 0;
        const std::uint32_t want = std::min<std::uint32_t>(available, static_cast<std::uint32_t>(buffer.size()));
        platform::SysResult read = platform::ReadPipe(pipe, buffer.data(), want, got);
        if (!read.ok) {
            LogWrite(LOG_SITE(LOG_ERROR, kFunction), "%s: LastError: [%lu].", calls.readPipe, read.error);
            return;
        }
        LogWrite(LOG_SITE(LOG_DEBUG, kFunction), "%s: succeeded. readBytes: [%lu].", calls.readPipe,
                 static_cast<unsigned long>(got));
        if (got == 0) return;
        output.append(buffer.data(), got);
        gotAny = true;
    }
}

/// Collects the child's output until it ends, the deadline passes, or a wait fails.
Collected CollectOutput(platform::ChildProcess& child, platform::FileHandle pipe, std::string& output,
                        Clock::time_point deadline, unsigned pollMs) {
    const platform::ChildCallNames& calls = platform::ChildCalls();
    std::vector<char> buffer(65536);
    unsigned idleWait = 1;
    bool closed = false;
    for (;;) {
        const unsigned left = RemainingMs(deadline);
        if (left == 0) return Collected::TimedOut;
        // The wait also ends when output comes, where the platform can tell;
        // a pipe at its end is not waited for, or the wait would end at once.
        const platform::ChildWait wait = platform::WaitForChild(child, std::min({idleWait, pollMs, left}),
                                                                closed ? platform::kInvalidFile : pipe);
        if (wait.result == platform::WaitResult::Failed) {
            LogWrite(LOG_SITE(LOG_ERROR, kFunction), "%s: LastError: [%lu], waitStatus: [%lu].", calls.waitProcess,
                     wait.error, wait.status);
            return Collected::WaitFailed;
        }
        LogWrite(LOG_SITE(LOG_DEBUG, kFunction), "%s: succeeded. waitStatus: [%lu].", calls.waitProcess, wait.status);
        bool gotAny = false;
        // Once the child has ended, all it wrote is in the pipe: this drains it.
        DrainPipe(pipe, output, buffer, gotAny, closed);
        if (wait.result == platform::WaitResult::Ended) return Collected::ChildEnded;
        // While output flows, look again at once; while none comes, wait
        // longer each time, up to the poll limit.
        idleWait = gotAny ? 0 : std::max(1u, std::min(idleWait * 2, pollMs));
    }
}

}  // namespace

unsigned WriteBsfilStdinThread(StdinWriterArgs* args) {
    const char* const function = "WriteBsfilStdinThread()";
    LogWrite(LOG_SITE(LOG_DEBUG, function), "begin.");
    // A write takes a 32-bit count: an input beyond 1 GiB goes in parts.
    bool written = true;
    for (std::size_t done = 0; written && done < args->length;) {
        const std::size_t part = std::min<std::size_t>(args->length - done, 0x40000000u);
        written = Util::WriteToFile(*args->writeHandle, args->input + done, static_cast<std::uint32_t>(part));
        done += part;
    }
    if (!written) {
        LogWrite(LOG_SITE(LOG_ERROR, function), "%s.", "Util::WriteToFile()");
    } else {
        LogWrite(LOG_SITE(LOG_DEBUG, function), "%s: succeeded.", "Util::WriteToFile()");
    }
    platform::CloseFile(*args->writeHandle);
    *args->writeHandle = platform::kInvalidFile;
    LogWrite(LOG_SITE(LOG_DEBUG, function), "end.");
    return 0;
}

namespace bsfilter::detail {

int RunBsfilter(const std::string& commandLine, const char* input, std::size_t inputLength, std::string* output,
                const RunLimits& limits, const std::string& folder) {
    ScopedLock hold(BsfilterLock());
    LogWrite(LOG_SITE(LOG_DEBUG, kFunction), "begin.");
    const platform::ChildCallNames& calls = platform::ChildCalls();
    int result = -1;
    {
        // The writer is declared after the resources, so it is joined before
        // they are released; by then the child has ended or been ended.
        RunResources run;
        StdinWriter writer({input, inputLength, &run.pipes.inputParentEnd});
        auto body = [&] {
            Started started = MakePipesAndStart(run, commandLine, folder, input != nullptr, output != nullptr);
            if (started == Started::NotStarted) {
                // A start can fail for a moment (a virus scanner holding the
                // program, a machine short of resources); the child never
                // ran, so one more start changes nothing but the outcome.
                LogWrite(LOG_SITE(LOG_WARN, kFunction), "the child did not start; once more in %u ms.",
                         limits.restartPauseMs);
                std::this_thread::sleep_for(std::chrono::milliseconds(limits.restartPauseMs));
                started = MakePipesAndStart(run, commandLine, folder, input != nullptr, output != nullptr);
            }
            if (started != Started::Yes) return;
            const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limits.runMs);
            LogWrite(LOG_SITE(LOG_DEBUG, kFunction), "%s: succeeded. command: [%s].", calls.createProcess,
                     commandLine.c_str());

            if (input) {
                try {
                    writer.Start();
                } catch (const std::system_error& error) {
                    LogWrite(LOG_SITE(LOG_ERROR, kFunction), "%s: LastError: [%lu].", calls.createThread,
                             static_cast<unsigned long>(error.code().value()));
                    run.EndChild();
                    return;
                }
                LogWrite(LOG_SITE(LOG_DEBUG, kFunction), "%s: succeeded.", calls.createThread);
            }

            Collected collected = Collected::WaitFailed;
            if (output) {
                collected = CollectOutput(run.child, run.pipes.outputParentEnd, *output, deadline, limits.pollMs);
                LogWriteWithText(LOG_SITE(LOG_DEBUG, kFunction), *output, "pOutput->length(): [%lu].",
                                 static_cast<unsigned long>(output->length()));
            }
            auto logWaitFailure = [](const char* name, unsigned long error, unsigned long status) {
                LogWrite(LOG_SITE(LOG_ERROR, kFunction), "%s: LastError: [%lu], waitStatus: [%lu].", name, error,
                         status);
            };
            if (collected == Collected::TimedOut) {
                const platform::ChildWait last = platform::WaitForChild(run.child, 0);
                logWaitFailure(calls.waitProcess, last.error, last.status);
                run.EndChild();
            }

            if (writer.Started()) {
                if (!run.ended) {
                    if (writer.WaitFinished(std::min(limits.writerMs, RemainingMs(deadline)))) {
                        LogWrite(LOG_SITE(LOG_DEBUG, kFunction), "%s: succeeded.", calls.waitThread);
                    } else {
                        // The child takes no more input: end it, and the blocked write fails.
                        logWaitFailure(calls.waitThread, 0, calls.threadTimeoutStatus);
                        run.EndChild();
                    }
                }
                writer.Join();
            }
            if (run.ended) return;

            const platform::ChildWait wait = platform::WaitForChild(run.child, RemainingMs(deadline));
            if (wait.result != platform::WaitResult::Ended) {
                logWaitFailure(calls.waitProcess, wait.error, wait.status);
                run.EndChild();
                return;
            }
            LogWrite(LOG_SITE(LOG_DEBUG, kFunction), "%s: succeeded.", calls.waitProcess);
            unsigned long exitCode = 0;
            const platform::SysResult code = platform::GetChildExitCode(run.child, exitCode);
            if (!code.ok) {
                LogWrite(LOG_SITE(LOG_ERROR, kFunction), "%s: LastError: [%lu].", calls.exitCode, code.error);
                return;
            }
            result = static_cast<int>(exitCode);
            LogWrite(LOG_SITE(LOG_DEBUG, kFunction), "%s: succeeded. exitCode: [%lu].", calls.exitCode, exitCode);
        };
        try {
            body();
        } catch (...) {
            // Out of memory for the output: the run fails. A writer still
            // running is blocked on a child that must go first.
            result = -1;
            if (writer.Started() && run.started && !run.ended) run.EndChild();
        }
    }
    LogWrite(LOG_SITE(LOG_DEBUG, kFunction), "end result: [%ld].", static_cast<long>(result));
    return result;
}

}  // namespace bsfilter::detail
