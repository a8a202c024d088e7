#pragma once

#include "bsfilter/Verdict.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// What bsfilter says of the files it was given by name in one run: the
// verdicts of "--list-spam", the files a "--show-process" learning run took,
// and the text that repairs a message count. Each file is known by its path as
// bsfilter prints it back; the output is outside input (a message's
// Message-ID is printed in it) and is read line by line, a line ending at LF.
namespace bsfilter {

/// The verdict of each file of a "--list-spam" run, in the order of `paths`;
/// Failed for a file the run did not judge. A file counts as judged when the
/// output has its line "combined probability PATH ..." and as spam when a
/// line is its path, whole. When the exit code and the verdicts disagree (0
/// without every file judged and one spam; 1 with every file judged and one
/// spam), or the exit code is neither, no file has a verdict. Exit code 1 with
/// only some files judged is a run that died part-way: those files keep their
/// verdicts.
std::vector<Verdict> ReadJudgedFiles(const std::vector<std::string>& paths, int exitCode,
                                     const std::string& output);

/// What a "--show-process" learning run says it took, in its lines
/// "file LANGUAGE ... PATH" (PATH the last field, exactly).
struct TakenFiles {
    /// How many of the files, from the first, it reached: up to and including
    /// the last one it names (files are taken in order, and an empty one is
    /// read without a line of its own).
    std::size_t count = 0;
    /// The language each file was named with ("C", "ja"); empty for a file it
    /// did not name.
    std::vector<std::string> languages;
    /// Whether a failed run failed while learning the last file it named: its
    /// error's trace passes through the step that names a file and then adds
    /// its tokens ("update_token_db_one"). Otherwise it failed before naming
    /// the next file (that file could not be opened or read), and the last
    /// one named was learned. A Message-ID holds no line feed, so no trace
    /// line can come from a message.
    bool lastNamedFailed = false;
    /// Whether a run that named no file failed on the first: its error names
    /// that file as a word of its own ("m0001.eml is not file", "Permission
    /// denied - m0001.eml"), which it could not open or read (gone, or held by
    /// another program). Otherwise such a run failed before any file.
    bool firstUnread = false;
};
TakenFiles ReadTakenFiles(const std::vector<std::string>& paths, const std::string& output);

/// How many of the first `files` files it named there are of each language.
std::map<std::string, long> CountLanguages(const TakenFiles& taken, std::size_t files);

/// The text of "--import-spam" or "--import-clean" that adds `sign` times
/// each language's count to the database's message count and nothing else.
std::string MessageCountImport(const std::map<std::string, long>& languages, long sign);

}  // namespace bsfilter
