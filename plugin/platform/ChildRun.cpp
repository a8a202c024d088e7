// One child run to its end, over the twins' primitives (ChildProcess.h).
//
// How it works: the calling thread makes the pipes, starts the child and, with
// an input, a writer thread that feeds the input pipe and closes it, so that a
// child that reads while it writes never blocks us and sees the end of its
// input. The calling thread meanwhile drains the output pipe between short
// waits for the child; the waits grow while nothing comes and return as soon
// as the child ends. The whole run is bounded from the child's start: a child
// still running then is ended, so a hung child never holds the caller, nor
// runs on beside the next run. A child that does not start at all gets one
// more start after a short pause.

#include "platform/ChildRun.h"

#include "platform/ChildProcess.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;
using Kind = ChildRunStep::Kind;

unsigned RemainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<unsigned>(left) : 0;
}

/// The writer thread and the flag it raises when done, for a wait with a limit.
class InputThread {
public:
    InputThread(const ChildRunRequest& request, FileHandle* writeEnd) : m_request(request), m_writeEnd(writeEnd) {}
    ~InputThread() { Join(); }
    InputThread(const InputThread&) = delete;
    InputThread& operator=(const InputThread&) = delete;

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
            PrepareThreadForPipeWrites();
            m_request.writer(m_request.input, m_request.inputLength, m_writeEnd);
        } catch (...) {
            // Nothing may leave a thread; the end is closed below all the same.
        }
        if (*m_writeEnd != kInvalidFile) {
            CloseFile(*m_writeEnd);
            *m_writeEnd = kInvalidFile;
        }
        std::lock_guard<std::mutex> hold(m_lock);
        m_done = true;
        m_finished.notify_all();
    }

    const ChildRunRequest& m_request;
    FileHandle* m_writeEnd;
    std::thread m_thread;
    std::mutex m_lock;
    std::condition_variable m_finished;
    bool m_done = false;
};

void ClosePipes(ChildPipes& pipes) {
    for (FileHandle* end : {&pipes.inputChildEnd, &pipes.inputParentEnd, &pipes.outputChildEnd, &pipes.errorChildEnd,
                            &pipes.outputParentEnd}) {
        CloseFile(*end);
        *end = kInvalidFile;
    }
}

/// One run: what it holds, released in one place, and its steps.
class Run {
public:
    Run(const ChildRunRequest& request, ChildRunObserver& observer) : m_request(request), m_observer(observer) {}
    ~Run() {
        if (m_started) CloseChild(m_child);
        ClosePipes(m_pipes);
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    void Report(Kind kind, const char* call, SysResult result, unsigned long value = 0) {
        ChildRunStep step{kind, call, result, value};
        step.commandLine = &m_request.commandLine;
        m_observer.Step(step);
    }

    enum class Started { Yes, NoPipes, NotStarted };

    /// Makes the pipes the run needs and starts the child. A child that does
    /// not start leaves every pipe end closed, ready for another try.
    Started MakePipesAndStart() {
        SysCallTrace trace;
        bool made = true;
        if (m_request.writer) made = CreateInputPipe(m_pipes, trace);
        if (made && m_request.collectOutput) made = CreateOutputPipe(m_pipes, trace);
        for (const SysCall& call : trace) Report(Kind::Call, call.name, call.result);
        if (!made) return Started::NoPipes;
        const SysResult start = StartChild(m_request.commandLine, m_pipes, m_child, m_request.folder);
        if (!start.ok) {
            Report(Kind::Start, ChildCalls().createProcess, start);
            ClosePipes(m_pipes);
            m_pipes = ChildPipes{};
            return Started::NotStarted;
        }
        m_started = true;
        return Started::Yes;
    }

    void EndChild() {
        Report(Kind::Call, ChildCalls().terminateProcess, TerminateChild(m_child));
        m_ended = true;
    }

    /// Moves what waits in the pipe to the output, read by read, until
    /// nothing waits; a failed look or read ends the pass.
    void DrainPipe(std::string& output, std::vector<char>& buffer, bool& gotAny, bool& closed) {
        const ChildCallNames& calls = ChildCalls();
        for (;;) {
            std::uint32_t available = 0;
            const SysResult peek = PeekPipe(m_pipes.outputParentEnd, available, closed);
            Report(Kind::Bytes, calls.peekPipe, peek, available);
            if (!peek.ok || closed || available == 0) return;
            std::uint32_t got = 0;
            const std::uint32_t want = std::min<std::uint32_t>(available, static_cast<std::uint32_t>(buffer.size()));
            const SysResult read = ReadPipe(m_pipes.outputParentEnd, buffer.data(), want, got);
            Report(Kind::Bytes, calls.readPipe, read, got);
            if (!read.ok || got == 0) return;
            output.append(buffer.data(), got);
            gotAny = true;
        }
    }

    enum class Collected { ChildEnded, WaitFailed, TimedOut };

    /// Collects the output until the child ends, the deadline passes, or a
    /// wait fails.
    Collected CollectOutput(std::string& output, Clock::time_point deadline) {
        const ChildCallNames& calls = ChildCalls();
        std::vector<char> buffer(65536);
        unsigned idleWait = 1;
        bool closed = false;
        for (;;) {
            const unsigned left = RemainingMs(deadline);
            if (left == 0) return Collected::TimedOut;
            // The wait also ends when output comes, where the platform can
            // tell; a pipe at its end is not waited for, or the wait would
            // end at once.
            const ChildWait wait = WaitForChild(m_child, std::min({idleWait, m_request.pollMs, left}),
                                                closed ? kInvalidFile : m_pipes.outputParentEnd);
            const bool failed = wait.result == WaitResult::Failed;
            Report(Kind::Wait, calls.waitProcess, failed ? SysResult::Failure(wait.error) : SysResult::Success(),
                   wait.status);
            if (failed) return Collected::WaitFailed;
            bool gotAny = false;
            // Once the child has ended, all it wrote is in the pipe: this drains it.
            DrainPipe(output, buffer, gotAny, closed);
            if (wait.result == WaitResult::Ended) return Collected::ChildEnded;
            // While output flows, look again at once; while none comes, wait
            // longer each time, up to the poll limit.
            idleWait = gotAny ? 0 : std::max(1u, std::min(idleWait * 2, m_request.pollMs));
        }
    }

    /// A wait that did not see the child (or the writer) end, as a failure.
    void ReportNotEnded(const char* call, unsigned long error, unsigned long status) {
        Report(Kind::Wait, call, SysResult::Failure(error), status);
    }

    void Body(ChildRunResult& result, InputThread& writer) {
        const ChildCallNames& calls = ChildCalls();
        Started started = MakePipesAndStart();
        if (started == Started::NotStarted) {
            // A start can fail for a moment (a virus scanner holding the
            // program, a machine short of resources); the child never ran,
            // so one more start changes nothing but the outcome.
            Report(Kind::Restart, calls.createProcess, SysResult::Success(), m_request.restartPauseMs);
            std::this_thread::sleep_for(std::chrono::milliseconds(m_request.restartPauseMs));
            started = MakePipesAndStart();
        }
        if (started != Started::Yes) return;
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(m_request.runMs);
        Report(Kind::Start, calls.createProcess, SysResult::Success());
        result.end = ChildEnd::Failed;

        if (m_request.writer) {
            try {
                writer.Start();
            } catch (const std::system_error& error) {
                Report(Kind::Call, calls.createThread,
                       SysResult::Failure(static_cast<unsigned long>(error.code().value())));
                EndChild();
                return;
            }
            Report(Kind::Call, calls.createThread, SysResult::Success());
        }

        if (m_request.collectOutput) {
            const Collected collected = CollectOutput(result.output, deadline);
            ChildRunStep step{Kind::Output, "", SysResult::Success(), static_cast<unsigned long>(result.output.size())};
            step.output = &result.output;
            m_observer.Step(step);
            if (collected == Collected::TimedOut) {
                const ChildWait last = WaitForChild(m_child, 0);
                ReportNotEnded(calls.waitProcess, last.error, last.status);
                EndChild();
            }
        }

        if (writer.Started()) {
            if (!m_ended) {
                if (writer.WaitFinished(std::min(m_request.writerMs, RemainingMs(deadline)))) {
                    Report(Kind::Call, calls.waitThread, SysResult::Success());
                } else {
                    // The child takes no more input: end it, and the blocked write fails.
                    ReportNotEnded(calls.waitThread, 0, calls.threadTimeoutStatus);
                    EndChild();
                }
            }
            writer.Join();
        }
        if (m_ended) return;

        const ChildWait wait = WaitForChild(m_child, RemainingMs(deadline));
        if (wait.result != WaitResult::Ended) {
            ReportNotEnded(calls.waitProcess, wait.error, wait.status);
            EndChild();
            return;
        }
        Report(Kind::Call, calls.waitProcess, SysResult::Success());
        unsigned long exitCode = 0;
        const SysResult code = GetChildExitCode(m_child, exitCode);
        Report(Kind::ExitCode, calls.exitCode, code, exitCode);
        if (!code.ok) return;
        result.end = ChildEnd::Exited;
        result.exitCode = exitCode;
    }

    bool StartedAndRunning() const { return m_started && !m_ended; }
    bool Ended() const { return m_ended; }
    FileHandle* InputEnd() { return &m_pipes.inputParentEnd; }

private:
    const ChildRunRequest& m_request;
    ChildRunObserver& m_observer;
    ChildPipes m_pipes;
    ChildProcess m_child;
    bool m_started = false;
    bool m_ended = false;  // the child was ended by the run
};

}  // namespace

ChildRunResult RunChild(const ChildRunRequest& request, ChildRunObserver& observer) {
    ChildRunResult result;
    // The writer is declared after the run, so it is joined before the run's
    // handles are released; by then the child has ended or been ended.
    Run run(request, observer);
    InputThread writer(request, run.InputEnd());
    try {
        run.Body(result, writer);
    } catch (...) {
        // Out of memory for the output: the run fails. A writer still running
        // is blocked on a child that must go first.
        if (writer.Started() && run.StartedAndRunning()) run.EndChild();
        result.end = run.Ended() ? ChildEnd::Ended : ChildEnd::Failed;
    }
    if (result.end == ChildEnd::Failed && run.Ended()) result.end = ChildEnd::Ended;
    return result;
}

}  // namespace platform
