// One run of bsfilter as a child process, through the platform's child run:
// this file hands it the command line, the input writer and the bounds, and
// logs each step of the run as the log lines give it.

#include "bsfilter/Bsfilter.h"

#include "Util.h"
#include "log/Logger.h"
#include "platform/ChildRun.h"

#include <algorithm>

namespace {

// Used by the steps and by RunBsfilter, so that a run's log lines all carry the same function
// name.
const char* const kFunction = "ExecBsfilter()";

/// Each step of a run as a log line of ExecBsfilter().
class RunLog : public platform::ChildRunObserver {
public:
    // Turns a step into one log line. Output and Restart are handled first, whatever their result
    // says; the remaining kinds split on success or failure, and each kind with something extra to
    // tell has its own format. A new kind needs a case here only if its value should appear in the
    // log, since the defaults already give the call and, on failure, the error.
    void Step(const platform::ChildRunStep& step) override {
        using Kind = platform::ChildRunStep::Kind;
        const unsigned long error = step.result.error;
        if (step.kind == Kind::Output) {
            // Here the value is logged as the output's length, with the collected text alongside.
            LogWriteWithText(LOG_SITE(LOG_DEBUG, kFunction), *step.output, "pOutput->length(): [%lu].", step.value);
        } else if (step.kind == Kind::Restart) {
            LogWrite(LOG_SITE(LOG_WARN, kFunction), "the child did not start; once more in %lu ms.", step.value);
        } else if (!step.result.ok) {
            switch (step.kind) {
                case Kind::Wait:
                    LogWrite(LOG_SITE(LOG_ERROR, kFunction), "%s: LastError: [%lu], waitStatus: [%lu].", step.call,
                             error, step.value);
                    break;
                case Kind::Start:
                    // The command line is logged with a failed start because a wrong path or
                    // quoting shows there.
                    LogWrite(LOG_SITE(LOG_ERROR, kFunction), "%s: LastError: [%lu], command: [%s].", step.call, error,
                             step.commandLine->c_str());
                    break;
                default:
                    LogWrite(LOG_SITE(LOG_ERROR, kFunction), "%s: LastError: [%lu].", step.call, error);
                    break;
            }
        } else {
            switch (step.kind) {
                case Kind::Wait:
                    LogWrite(LOG_SITE(LOG_DEBUG, kFunction), "%s: succeeded. waitStatus: [%lu].", step.call,
                             step.value);
                    break;
                case Kind::Bytes:
                    LogWrite(LOG_SITE(LOG_DEBUG, kFunction), "%s: succeeded. readBytes: [%lu].", step.call,
                             step.value);
                    break;
                case Kind::ExitCode:
                    LogWrite(LOG_SITE(LOG_DEBUG, kFunction), "%s: succeeded. exitCode: [%lu].", step.call,
                             step.value);
                    break;
                case Kind::Start:
                    LogWrite(LOG_SITE(LOG_DEBUG, kFunction), "%s: succeeded. command: [%s].", step.call,
                             step.commandLine->c_str());
                    break;
                default:
                    LogWrite(LOG_SITE(LOG_DEBUG, kFunction), "%s: succeeded.", step.call);
                    break;
            }
        }
    }
};

/// The run's input writer: WriteBsfilStdinThread with its arguments.
void WriteInput(const char* input, std::size_t length, platform::FileHandle* writeEnd) {
    // The arguments can live on this stack because the routine is called directly and has finished
    // with them before this function returns.
    StdinWriterArgs args{input, length, writeEnd};
    WriteBsfilStdinThread(&args);
}

}  // namespace

// Works through the handle's address rather than a copy, so the caller's variable changes too when
// the handle is closed.
unsigned WriteBsfilStdinThread(StdinWriterArgs* args) {
    const char* const function = "WriteBsfilStdinThread()";
    LogWrite(LOG_SITE(LOG_DEBUG, function), "begin.");
    // A write takes a 32-bit count: an input beyond 1 GiB goes in parts.
    bool written = true;
    // An input of 2.5 GiB is written as 1, 1 and 0.5 GiB. A failed part ends the loop, and the
    // rest of the input is not sent. With length 0 nothing is written and the run still counts as
    // succeeded.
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
    // Reached after a failed write as well: a child that reads its input to the end would
    // otherwise go on waiting for more. The variable is invalidated next, so that the closed
    // handle is not closed a second time through it.
    platform::CloseFile(*args->writeHandle);
    *args->writeHandle = platform::kInvalidFile;
    LogWrite(LOG_SITE(LOG_DEBUG, function), "end.");
    return 0;
}

namespace bsfilter::detail {

// Translates the arguments into the platform's request and its answer into one int. The result
// starts at -1 and changes only when the child exited by itself, so a failed start, a timeout and
// an exception look alike to the caller; the log tells them apart.
int RunBsfilter(const std::string& commandLine, const char* input, std::size_t inputLength, std::string* output,
                const RunLimits& limits, const std::string& folder) {
    LogWrite(LOG_SITE(LOG_DEBUG, kFunction), "begin.");
    int result = -1;
    try {
        platform::ChildRunRequest request;
        request.commandLine = commandLine;
        request.folder = folder;
        request.input = input;
        request.inputLength = inputLength;
        // The test is for null, not for length: an empty but non-null input still gets a writer,
        // which closes the pipe at once and so gives the child an empty input.
        request.writer = input ? WriteInput : nullptr;
        request.collectOutput = output != nullptr;
        request.runMs = limits.runMs;
        request.pollMs = limits.pollMs;
        request.writerMs = limits.writerMs;
        request.restartPauseMs = limits.restartPauseMs;
        RunLog log;
        platform::ChildRunResult run = platform::RunChild(request, log);
        // Appends, so text already in the caller's string stays in front. This happens before the
        // ending is checked: whatever output the result holds is passed on even when -1 is
        // returned.
        if (output) output->append(run.output);
        // Set after the append, so running out of memory there still gives -1 rather than an exit
        // code with its output lost.
        if (run.end == platform::ChildEnd::Exited) result = static_cast<int>(run.exitCode);
    } catch (...) {
        // Out of memory: the run fails; the child is gone.
        result = -1;
    }
    // The cast matches the "%ld" in the format, which expects a long.
    LogWrite(LOG_SITE(LOG_DEBUG, kFunction), "end result: [%ld].", static_cast<long>(result));
    return result;
}

}  // namespace bsfilter::detail
