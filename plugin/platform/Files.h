#pragma once

#include "SysResult.h"

#include <cstdint>
#include <string>
#include <vector>

// Files and folders. Paths are code page 932 texts with `\` separators.
namespace platform {

/// An open file; kInvalidFile when none.
using FileHandle = std::intptr_t;
constexpr FileHandle kInvalidFile = -1;

struct FileState {
    bool exists = false;
    bool isRegular = false;
    std::uint64_t size = 0;
    /// The last write, in the platform's own units: only compared for equality.
    std::uint64_t lastWriteTime = 0;
    /// The last write in seconds since 1970-01-01 UTC.
    std::int64_t modificationTime = 0;
};

/// What is at the path: nothing, a regular file (with its size) or something else.
FileState GetFileState(const std::string& path);

bool FileExists(const std::string& path);

SysResult DeleteFileAt(const std::string& path);

/// Renames `from` to `to`; fails when `to` exists.
SysResult RenameFile(const std::string& from, const std::string& to);

/// Creates every missing folder of `path` up to its last `\`: a folder path
/// must end with `\` to be created itself.
SysResult MakeSureDirectoryPathExists(const std::string& path);

/// Opens for writing without sharing, creating the file when it does not
/// exist, positioned at its end.
FileHandle OpenFileForAppend(const std::string& path, SysResult* result = nullptr);

/// Creates or truncates the file and opens it for writing without sharing.
FileHandle CreateFileForWrite(const std::string& path, SysResult* result = nullptr);

/// One write call; `written` receives the bytes written.
SysResult WriteFileHandle(FileHandle file, const char* data, std::uint32_t size, std::uint32_t& written);

/// Writes all `size` bytes, write after write. Fails with the error of the
/// write that failed, or of a write that made no progress (which would
/// otherwise loop for ever); `written` receives the bytes written.
SysResult WriteAll(FileHandle file, const char* data, std::uint32_t size, std::uint32_t& written);

/// Makes the data written so far durable: it reaches the disk before the call returns.
SysResult FlushFileHandle(FileHandle file);

void CloseFile(FileHandle file);

/// Puts `from` in the place of `to` in one step, replacing `to` when it
/// exists: a reader sees the old file or the new one, never a mixture, even
/// after a crash. Both must be in the same folder.
SysResult ReplaceFileAtomically(const std::string& from, const std::string& to);

/// Opens an existing file for reading, letting others read it too.
FileHandle OpenFileForRead(const std::string& path, SysResult* result = nullptr);

/// One read call of at most `size` bytes; `got` receives the bytes read, 0 at
/// the end of the file.
SysResult ReadFileHandle(FileHandle file, char* data, std::uint32_t size, std::uint32_t& got);

/// One entry of a folder: its name (no path) and whether it is a folder.
struct FolderEntry {
    std::string name;
    bool isFolder = false;
};

/// The entries of the folder `path` (no trailing `\` needed) in the order the
/// file system lists them, without "." and "..".
SysResult ListFolder(const std::string& path, std::vector<FolderEntry>& entries);

/// Sets the last write of the file to `unixSeconds` (seconds since 1970-01-01 UTC).
SysResult SetFileModificationTime(const std::string& path, std::int64_t unixSeconds);

/// The bytes the caller may still write on the drive that holds the folder
/// `path`.
SysResult GetFreeDiskSpace(const std::string& path, std::uint64_t& bytes);

/// Removes an empty folder.
SysResult RemoveFolder(const std::string& path);

/// The path in the form libraries with UTF-8 file-name interfaces open (the
/// ZIP library): the operating system's own path, as UTF-8 text.
std::string ToUtf8SystemPath(const std::string& path);

/// Reads the whole file into `content`.
SysResult ReadWholeFile(const std::string& path, std::string& content);

/// Whether a failed open's error code says that the file, or a folder on its
/// path, does not exist (rather than that it is there but cannot be opened).
bool IsMissingFileError(unsigned long error);

namespace detail {

/// The system's answer behind GetFreeDiskSpace, which tests can replace.
SysResult QueryFreeDiskSpace(const std::string& path, std::uint64_t& bytes);

}  // namespace detail

}  // namespace platform
