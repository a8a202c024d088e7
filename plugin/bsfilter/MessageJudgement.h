#pragma once

#include "bsfilter/Verdict.h"

#include <set>
#include <string>
#include <string_view>

// One message judged by bsfilter, a finished judgement told from a failed
// run. bsfilter's exit code 1 means both "clean" and an uncaught error (a
// message can raise one), so the message goes to bsfilter as a named file:
// a judgement that finished prints "combined probability PATH ..." for it.
// The verdict is the same as for the message on standard input.
namespace bsfilter {

struct Judgement {
    Verdict verdict = Verdict::Failed;
    /// bsfilter's exit code, or -1 when the run gave none.
    int exitCode = -1;
};

/// The verdict of a run on one file, which bsfilter prints back as
/// `printedPath`: spam for exit code 0 and clean for 1, each only with that
/// file's combined-probability line in `output`; failed otherwise.
Verdict ReadFileVerdict(int exitCode, const std::string& output, const std::string& printedPath);

/// Writes `text` to `path`, replacing any file there; on failure logs the
/// error at ERROR under `function`, deletes what was written and returns false.
bool WriteMessageFile(const std::string& path, std::string_view text, const char* function);

/// Deletes the message file at `path`; when it cannot, logs the error at
/// ERROR under `function` and returns false: the file stays until its folder
/// is swept (DeleteMessageFilesIn).
bool DeleteMessageFile(const std::string& path, const char* function);

/// Sweeps `folder` of its files but those named in `keep`; a file that cannot
/// be deleted is logged at WARN under `function` and left for the next sweep.
/// True when nothing but the kept files is left.
bool DeleteMessageFilesIn(const std::string& folder, const std::set<std::string>& keep, const char* function);

/// Judges `text`, the exact bytes bsfilter is to read, with `option` ("" or
/// "--debug") before the file. The text goes to a file of its own with a
/// plain ASCII name, unique in the process, in the folder "Message" below the
/// work folder; the file is deleted after the run whatever happened, and the
/// folder swept of every file no other judgement is using (one that could not
/// be deleted before, or a crashed process's). When it
/// cannot be written, the text goes to bsfilter's standard input and the exit
/// code alone gives the verdict (0 spam, 1 clean, any other failed); that is
/// logged. bsfilter's output is appended to `output`.
Judgement JudgeMessage(std::string_view text, const char* option, std::string* output);

}  // namespace bsfilter
