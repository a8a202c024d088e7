/*
 * Carries out file and folder operations through the ANSI Win32 calls, mostly returning the
 * system's error code in a SysResult. Open files travel as FileHandle integers, with kInvalidFile
 * for a failed open; the caller passes them to the read, write and flush functions and finally to
 * CloseFile. Test hooks run ahead of deleting, renaming and opening for reading, and a nonzero
 * code from them is returned in place of the real call. Path code that looks for `\` goes by
 * characters, since that byte can be the second half of one.
 */
#include "platform/Files.h"

#include "platform/FileFaults.h"
#include "text/Cp932.h"

#include <windows.h>

namespace platform {

namespace {

HANDLE ToHandle(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

// A FILETIME counts 100-nanosecond ticks from 1601-01-01 UTC.
constexpr std::uint64_t kFileTimeTicksPerSecond = 10000000;
// 134774 days of 86400 seconds lie between 1601 and 1970.
constexpr std::int64_t kFileTimeSecondsBefore1970 = 11644473600;

// `result` may be null when the caller needs no error code. A sharing value of 0 keeps others from
// opening the file until the handle is closed.
FileHandle OpenFile(const std::string& path, DWORD access, DWORD sharing, DWORD disposition, SysResult* result) {
    HANDLE h = CreateFileA(path.c_str(), access, sharing, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        if (result) *result = SysResult::Failure(GetLastError());
        return kInvalidFile;
    }
    if (result) *result = SysResult::Success();
    return reinterpret_cast<FileHandle>(h);
}

}  // namespace

// Works from the path without opening the file. On failure the default state is returned, and the
// reason is lost.
FileState GetFileState(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    FileState state;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return state;
    state.exists = true;
    state.isRegular = (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
    // The size comes in two 32-bit halves: high 1 and low 5 give 4294967301. The cast must precede
    // the shift, or the high half would be lost.
    state.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    state.lastWriteTime = (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                          data.ftLastWriteTime.dwLowDateTime;
    // Whole seconds since 1970, while `lastWriteTime` keeps the full ticks: 116444736010000000
    // ticks are 11644473601 seconds, which gives 1.
    state.modificationTime = static_cast<std::int64_t>(state.lastWriteTime / kFileTimeTicksPerSecond) -
                             kFileTimeSecondsBefore1970;
    return state;
}

// True for folders too. A path whose attributes cannot be read counts as missing, whatever the
// reason.
bool FileExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

SysResult DeleteFileAt(const std::string& path) {
    detail::CountFileStepForTests();
    // A hook that returns 0 lets the real deletion go ahead.
    if (const detail::DeleteHook hook = detail::DeleteHookForTests()) {
        if (const unsigned long error = hook(path)) return SysResult::Failure(error);
    }
    if (DeleteFileA(path.c_str())) return SysResult::Success();
    return SysResult::Failure(GetLastError());
}

// Fails if `to` already exists; ReplaceFileAtomically is the one that overwrites.
SysResult RenameFile(const std::string& from, const std::string& to) {
    detail::CountFileStepForTests();
    if (const detail::RenameHook hook = detail::RenameHookForTests()) {
        if (const unsigned long error = hook(from, to)) return SysResult::Failure(error);
    }
    if (MoveFileA(from.c_str(), to.c_str())) return SysResult::Success();
    return SysResult::Failure(GetLastError());
}

// The system's MakeSureDirectoryPathExists splits at every 0x5C byte, the
// trail byte of many double-byte characters ("表") too: walk by characters.
SysResult MakeSureDirectoryPathExists(const std::string& path) {
    // A UNC path's server and share are no folders to make.
    std::size_t skip = path.compare(0, 2, "\\\\") == 0 ? 3 : 0;
    // Makes the folder in front of each `\`, so text after the last one is taken as a file name:
    // "C:\a\b" makes just "C:\a". In "\\srv\share\a\x" the first `\` is passed over as position 0
    // and the next three use up `skip`, so "\\srv\share\a" is the first folder made.
    for (std::size_t pos = 0; pos < path.size(); pos += cp932::CharLength(path, pos)) {
        if (path[pos] != '\\' || pos == 0) continue;
        if (skip > 0) {
            --skip;
            continue;
        }
        const std::string folder = path.substr(0, pos);
        // "C:" is a drive, not a folder to create.
        if (folder.size() == 2 && folder[1] == ':') continue;
        if (CreateDirectoryA(folder.c_str(), nullptr)) continue;
        // Saved before the attribute query can overwrite it. A failed creation is accepted if the
        // folder is there already.
        const DWORD error = GetLastError();
        const DWORD attributes = GetFileAttributesA(folder.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            return SysResult::Failure(error);
        }
    }
    return SysResult::Success();
}

// Creates the file if it is missing and keeps the content of an existing one.
FileHandle OpenFileForAppend(const std::string& path, SysResult* result) {
    FileHandle file = OpenFile(path, GENERIC_WRITE, 0, OPEN_ALWAYS, result);
    if (file == kInvalidFile) return file;
    // INVALID_SET_FILE_POINTER is also a possible file position, so the error code has to decide.
    if (SetFilePointer(ToHandle(file), 0, nullptr, FILE_END) == INVALID_SET_FILE_POINTER &&
        GetLastError() != NO_ERROR) {
        // The error is taken before CloseHandle can change it.
        if (result) *result = SysResult::Failure(GetLastError());
        CloseHandle(ToHandle(file));
        return kInvalidFile;
    }
    return file;
}

// An existing file is emptied as soon as it is opened.
FileHandle CreateFileForWrite(const std::string& path, SysResult* result) {
    return OpenFile(path, GENERIC_WRITE, 0, CREATE_ALWAYS, result);
}

// `written` is set on failure as well.
SysResult WriteFileHandle(FileHandle file, const char* data, std::uint32_t size, std::uint32_t& written) {
    DWORD done = 0;
    BOOL ok = WriteFile(ToHandle(file), data, size, &done, nullptr);
    written = done;
    if (ok) return SysResult::Success();
    return SysResult::Failure(GetLastError());
}

void CloseFile(FileHandle file) {
    if (file != kInvalidFile) CloseHandle(ToHandle(file));
}

SysResult FlushFileHandle(FileHandle file) {
    if (FlushFileBuffers(ToHandle(file))) return SysResult::Success();
    return SysResult::Failure(GetLastError());
}

// Write-through makes the call return after the move has reached the disk. Copying is not allowed
// by the flags, so a move to another volume fails.
SysResult ReplaceFileAtomically(const std::string& from, const std::string& to) {
    detail::CountFileStepForTests();
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return SysResult::Success();
    }
    return SysResult::Failure(GetLastError());
}

// Other readers may share the file, but the open fails while someone has it open for writing.
FileHandle OpenFileForRead(const std::string& path, SysResult* result) {
    if (const unsigned long error = detail::TakeReadFailureForTests(path)) {
        if (result) *result = SysResult::Failure(error);
        return kInvalidFile;
    }
    return OpenFile(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, result);
}

// Success with `got` at 0 means the end of the file.
SysResult ReadFileHandle(FileHandle file, char* data, std::uint32_t size, std::uint32_t& got) {
    DWORD read = 0;
    got = 0;
    if (!ReadFile(ToHandle(file), data, size, &read, nullptr)) return SysResult::Failure(GetLastError());
    got = read;
    return SysResult::Success();
}

// An empty path lists the current folder. If the search breaks off with an error, the entries
// found so far stay in the list.
SysResult ListFolder(const std::string& path, std::vector<FolderEntry>& entries) {
    entries.clear();
    std::string pattern = path;
    // Compares the last character, not the last byte: a name ending in "表" ends in byte 0x5C and
    // still needs its separator.
    if (!pattern.empty() && !cp932::EndsWithChar(pattern, '\\')) pattern += '\\';
    pattern += "*.*";
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // No match at all, as in an empty drive root without "." entries, is an empty list and not
        // an error.
        return error == ERROR_FILE_NOT_FOUND ? SysResult::Success() : SysResult::Failure(error);
    }
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        entries.push_back({name, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    } while (FindNextFileA(search, &found));
    // Running out of files also ends the loop with FALSE, so the code tells it from a real
    // failure. It is read before FindClose can replace it.
    const DWORD error = GetLastError();
    FindClose(search);
    return error == ERROR_NO_MORE_FILES ? SysResult::Success() : SysResult::Failure(error);
}

// Asks for attribute access alone and shares reading and writing, so others may have the file
// open.
SysResult SetFileModificationTime(const std::string& path, std::int64_t unixSeconds) {
    HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return SysResult::Failure(GetLastError());
    // The reverse of the sum in GetFileState: 1 becomes 11644473601 seconds, or 116444736010000000
    // ticks.
    const std::uint64_t ticks =
        static_cast<std::uint64_t>(unixSeconds + kFileTimeSecondsBefore1970) * kFileTimeTicksPerSecond;
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(ticks);
    time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    const BOOL ok = SetFileTime(h, nullptr, nullptr, &time);
    const DWORD error = GetLastError();
    CloseHandle(h);
    return ok ? SysResult::Success() : SysResult::Failure(error);
}

// Counts what the calling user may use, which a disk quota can make less than the free space of
// the volume.
SysResult detail::QueryFreeDiskSpace(const std::string& path, std::uint64_t& bytes) {
    ULARGE_INTEGER available;
    if (!GetDiskFreeSpaceExA(path.c_str(), &available, nullptr, nullptr)) return SysResult::Failure(GetLastError());
    bytes = available.QuadPart;
    return SysResult::Success();
}

// The system refuses a folder that is not empty.
SysResult RemoveFolder(const std::string& path) {
    if (RemoveDirectoryA(path.c_str())) return SysResult::Success();
    return SysResult::Failure(GetLastError());
}

// Goes through UTF-16, asking for the length before each conversion. "表" is 2 bytes in code page
// 932, one wide unit, then 3 bytes of UTF-8. An empty path or a failed length query gives an empty
// string.
std::string ToUtf8SystemPath(const std::string& path) {
    const int wideLength = MultiByteToWideChar(932, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
    if (wideLength <= 0) return std::string();
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(932, 0, path.data(), static_cast<int>(path.size()), &wide[0], wideLength);
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return std::string();
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, &utf8[0], length, nullptr, nullptr);
    return utf8;
}

// Reads until a read returns 0 bytes, without asking for the size first: 100000 bytes arrive as
// 65536, 34464 and 0. After a failed read, `content` holds what came before it.
SysResult ReadWholeFile(const std::string& path, std::string& content) {
    content.clear();
    if (const unsigned long error = detail::TakeReadFailureForTests(path)) return SysResult::Failure(error);
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return SysResult::Failure(GetLastError());
    SysResult result;
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(h, buffer, sizeof buffer, &got, nullptr)) {
            result = SysResult::Failure(GetLastError());
            break;
        }
        if (got == 0) break;
        content.append(buffer, got);
    }
    CloseHandle(h);
    return result;
}

// Covers a missing file and a missing folder on the way to it.
bool IsMissingFileError(unsigned long error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// TerminateProcess skips destructors and exit handlers; ExitProcess is reached just if that call
// returns.
void detail::EndProcessAtOnce(int exitCode) {
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(exitCode));
    ExitProcess(static_cast<UINT>(exitCode));
}

}  // namespace platform
