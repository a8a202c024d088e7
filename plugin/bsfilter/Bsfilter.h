#pragma once

#include "platform/Files.h"

#include <cstddef>
#include <string>

// bsfilter, the outside spam filter: whether it can run, its command line, and
// one run of it as a child process.

/// True when bsfilter can be run. In script mode (UseBsfilterScript) the
/// script and the interpreter named by RubyModulePath must both be regular
/// files; otherwise the executable and "iconv.dll". A folder does not count.
bool IsBsfilterAvailable(const std::string& exePath, const std::string& scriptPath, const std::string& iconvPath);

/// bsfilter's exit codes for messages it judges (no option, or
/// "--list-spam"): 0 when it finds spam, 1 when it finds none. 1 is also its
/// exit code for an uncaught error, so 1 alone does not prove a message clean.
constexpr int kBsfilterJudgedSpam = 0;
constexpr int kBsfilterJudgedClean = 1;

/// The longest command line a run starts with; the runner cuts a longer one.
constexpr std::size_t kMaxCommandBytes = 8191;

/// The command line without an option: the program (or the interpreter and the
/// script), "--homedir" with g_bsfilterDb and "--config-file" with
/// g_bsfilterConfig, every path in double quotes; cut to 8191 bytes.
std::string BuildBsfilterCommand();

/// How many bytes of options and arguments the command line has room for
/// after BuildBsfilterCommand's part and its separating space.
std::size_t BsfilterArgumentRoom();

/// How long a run may take, counted from the child's start, before it is
/// ended. Judging and status runs get a minute; runs that write the database
/// (the four learning options and "--update") get ten, because ending bsfilter
/// while it writes can leave the user's trained database corrupt.
constexpr unsigned kQueryRunMs = 60000;
constexpr unsigned kDatabaseRunMs = 600000;

/// One run of bsfilter: its options, taken as they are, what it is given and
/// how long it may take.
struct BsfilterRunRequest {
    std::string options;
    /// Goes to its standard input when not null (`inputLength` bytes, 0 allowed).
    const char* input = nullptr;
    std::size_t inputLength = 0;
    /// Receives its standard output and standard error when not null.
    std::string* output = nullptr;
    /// The folder it runs in, where it finds the files the options name
    /// without a folder; this process's own when empty.
    std::string folder;
    /// The bound counted from the child's start.
    unsigned runMs = kQueryRunMs;
};

/// Runs bsfilter once, serialised with every other run by g_bsfilterLock: the
/// command line is BuildBsfilterCommand's, a space and the options, cut to
/// 8191 bytes. Returns the exit code, or -1 when the child did not start
/// (twice), did not end within `runMs` of its start (it is then ended), or
/// left no exit code.
int ExecBsfilter(const BsfilterRunRequest& run);

/// ExecBsfilter with the bound of a judging run, the options a printf format
/// with its arguments; the command-line part before them is taken literally.
int ExecBsfilter(const char* input, std::size_t inputLength, std::string* output, const char* optionFormat, ...);

/// Writes g_bsfilterConfig with the default content, replacing any file there.
void CreateBsfilterConfig();

/// What the standard-input writer of a run is handed. The writer owns the
/// handle: it closes it and sets it to kInvalidFile when done.
struct StdinWriterArgs {
    const char* input;
    std::size_t length;
    platform::FileHandle* writeHandle;
};

/// The writer thread's routine: writes the whole input, then closes the
/// handle so that the child sees the end of its input. Returns 0.
unsigned WriteBsfilStdinThread(StdinWriterArgs* args);

namespace bsfilter::detail {

/// The waits of a run, in milliseconds. Tests shorten them.
struct RunLimits {
    /// The longest single wait for the child while its output is collected.
    unsigned pollMs = 1000;
    /// How long the writer thread may take once the output is collected.
    unsigned writerMs = 5000;
    /// The whole run, counted from the child's start.
    unsigned runMs = kQueryRunMs;
    /// The pause before the one more start a child that did not start gets.
    unsigned restartPauseMs = 250;
};

/// The command line of BuildBsfilterCommand for the given mode and interpreter.
std::string FormatBsfilterCommand(bool useScript, const std::string& rubyModulePath);

/// One run of a ready command line: ExecBsfilter after the command line is
/// made, called with g_bsfilterLock held. The child runs in `folder`, or in
/// this process's current folder when it is empty.
int RunBsfilter(const std::string& commandLine, const char* input, std::size_t inputLength, std::string* output,
                const RunLimits& limits, const std::string& folder = "");

}  // namespace bsfilter::detail
