#pragma once

#include "ScopedLock.h"
#include "platform/Files.h"

#include <string>
#include <string_view>
#include <vector>

// What the white list and the word lists share in reading and writing their
// files: lines of TAB-separated fields, CR LF line ends, and a save that
// never leaves a half-written list behind.
namespace lists {

/// The lines of a list file's bytes: the text up to each LF, and a last line
/// without one. A CR before the LF stays on its line, as does a CR alone.
/// The views point into `content`.
std::vector<std::string_view> SplitListLines(std::string_view content);

/// Replaces the contents of `list` (a white or word list) with the file's,
/// holding the list's lock throughout. A missing file gives an empty list: a
/// new user has no lists yet. A file that is there but cannot be read (held
/// by another program, access denied, an I/O error) leaves the list as it was
/// and gives the system's error.
template <typename List>
platform::SysResult LoadListFile(List& list, const std::string& path) {
    ScopedLock lock(list.Lock());
    std::string content;
    const platform::SysResult read = platform::ReadWholeFile(path, content);
    if (!read.ok && !platform::IsMissingFileError(read.error)) return read;
    list.Parse(read.ok ? content : std::string());
    return platform::SysResult::Success();
}

/// Writes `content` to a temporary file beside `path`, then puts it in the
/// place of the old file in one step. When any step fails the old file stays
/// as it was, the temporary file is removed, a line is logged at ERROR under
/// `function`, and the result is false.
bool SaveListFile(const std::string& path, const std::string& content, const char* function);

}  // namespace lists
