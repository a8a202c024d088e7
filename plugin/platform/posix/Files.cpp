/*
 * Carries out the file and folder operations with POSIX calls, turning paths into the system's
 * form with ToNativePath before use. A FileHandle here is the file descriptor itself, and a failed
 * call is reported through its errno. Opening for append and creating share one helper that also
 * takes the lock. Reads and writes are single calls, repeated only when a signal interrupts them,
 * so partial transfers are left to the caller. Test hooks can stand in for the read and write
 * calls or make deletes, renames and opens fail.
 */
#include "platform/Files.h"

#include "PathTranslation.h"
#include "ReadHook.h"
#include "WriteHook.h"
#include "platform/FileFaults.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace platform {

using detail::ToNativePath;

namespace {

// Null selects the real write() or read(). Atomic, so that setting one while another thread
// transfers data is no data race.
std::atomic<detail::WriteCall> g_writeCall{nullptr};
std::atomic<detail::ReadCall> g_readCall{nullptr};

// Append passes no extra flag and keeps the content, creation passes O_TRUNC; `result` may be
// null. The lock is advisory: it holds off openers that also call flock, not OpenFileForRead, and
// goes when the descriptor is closed.
FileHandle OpenForWrite(const std::string& path, int flags, SysResult* result) {
    int fd = open(ToNativePath(path).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0644);
    if (fd < 0) {
        if (result) *result = SysResult::Failure(errno);
        return kInvalidFile;
    }
    // No sharing: another writer that holds the lock makes the open fail.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is copied before close(), which could overwrite it.
        if (result) *result = SysResult::Failure(errno);
        close(fd);
        return kInvalidFile;
    }
    if (result) *result = SysResult::Success();
    return fd;
}

}  // namespace

FileState GetFileState(const std::string& path) {
    struct stat st;
    FileState state;
    // Whatever made stat fail, the default state is returned, so a path that cannot be examined
    // also reads as not existing.
    if (stat(ToNativePath(path).c_str(), &st) != 0) return state;
    state.exists = true;
    state.isRegular = S_ISREG(st.st_mode);
    state.size = static_cast<std::uint64_t>(st.st_size);
    // Nanoseconds since 1970: 5 s and 20 ns give 5,000,000,020, so two writes within one second
    // can still differ.
    state.lastWriteTime = static_cast<std::uint64_t>(st.st_mtim.tv_sec) * 1000000000u +
                          static_cast<std::uint64_t>(st.st_mtim.tv_nsec);
    state.modificationTime = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    return state;
}

bool FileExists(const std::string& path) { return access(ToNativePath(path).c_str(), F_OK) == 0; }

SysResult DeleteFileAt(const std::string& path) {
    detail::CountFileStepForTests();
    // A nonzero code from the hook becomes the result and the file is left alone; zero lets the
    // real delete go ahead.
    if (const detail::DeleteHook hook = detail::DeleteHookForTests()) {
        if (const unsigned long error = hook(path)) return SysResult::Failure(error);
    }
    if (unlink(ToNativePath(path).c_str()) == 0) return SysResult::Success();
    return SysResult::Failure(errno);
}

SysResult RenameFile(const std::string& from, const std::string& to) {
    detail::CountFileStepForTests();
    if (const detail::RenameHook hook = detail::RenameHookForTests()) {
        if (const unsigned long error = hook(from, to)) return SysResult::Failure(error);
    }
    std::string target = ToNativePath(to);
    // Needed because rename() replaces an existing file without complaint.
    if (access(target.c_str(), F_OK) == 0) return SysResult::Failure(EEXIST);
    if (rename(ToNativePath(from).c_str(), target.c_str()) == 0) return SysResult::Success();
    return SysResult::Failure(errno);
}

SysResult MakeSureDirectoryPathExists(const std::string& path) {
    std::string native = ToNativePath(path);
    // Every folder up to the last separator; the part after it is a file name.
    for (std::size_t pos = native.find('/', 1); pos != std::string::npos; pos = native.find('/', pos + 1)) {
        // For `/a/b/c.txt` this is `/a`, then `/a/b`; the search starts at 1 so that a leading `/`
        // gives no empty name.
        std::string folder = native.substr(0, pos);
        // A folder that is already there is no error, but EEXIST also comes from a file of that
        // name, which the S_ISDIR test below turns away.
        if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return SysResult::Failure(errno);
        struct stat st;
        if (stat(folder.c_str(), &st) != 0) return SysResult::Failure(errno);
        if (!S_ISDIR(st.st_mode)) return SysResult::Failure(ENOTDIR);
    }
    return SysResult::Success();
}

FileHandle OpenFileForAppend(const std::string& path, SysResult* result) {
    FileHandle file = OpenForWrite(path, 0, result);
    if (file == kInvalidFile) return file;
    if (lseek(static_cast<int>(file), 0, SEEK_END) < 0) {
        if (result) *result = SysResult::Failure(errno);
        close(static_cast<int>(file));
        return kInvalidFile;
    }
    return file;
}

FileHandle CreateFileForWrite(const std::string& path, SysResult* result) {
    return OpenForWrite(path, O_TRUNC, result);
}

void detail::SetWriteCallForTests(detail::WriteCall call) { g_writeCall.store(call); }

// A short count is a success, so the caller must send the rest itself. A replacement call must
// behave like write(): negative with errno set on failure.
SysResult WriteFileHandle(FileHandle file, const char* data, std::uint32_t size, std::uint32_t& written) {
    written = 0;
    ssize_t done;
    do {
        const detail::WriteCall call = g_writeCall.load();
        done = call ? call(static_cast<int>(file), data, size) : write(static_cast<int>(file), data, size);
    } while (done < 0 && errno == EINTR);
    if (done < 0) return SysResult::Failure(errno);
    written = static_cast<std::uint32_t>(done);
    return SysResult::Success();
}

void CloseFile(FileHandle file) {
    if (file != kInvalidFile) close(static_cast<int>(file));
}

SysResult FlushFileHandle(FileHandle file) {
    if (fsync(static_cast<int>(file)) == 0) return SysResult::Success();
    return SysResult::Failure(errno);
}

SysResult ReplaceFileAtomically(const std::string& from, const std::string& to) {
    detail::CountFileStepForTests();
    const std::string target = ToNativePath(to);
    // The content of `from` is not flushed here: call FlushFileHandle on it first, or a crash
    // could leave the new name on incomplete data.
    if (rename(ToNativePath(from).c_str(), target.c_str()) != 0) return SysResult::Failure(errno);
    // The new name itself must reach the disk too: flush the folder that holds it.
    const std::size_t slash = target.rfind('/');
    // `/a/b` gives `/a`, `/b` gives `/`, and a bare `b` gives the current folder.
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
    return SysResult::Success();
}

FileHandle OpenFileForRead(const std::string& path, SysResult* result) {
    if (const unsigned long error = detail::TakeReadFailureForTests(path)) {
        if (result) *result = SysResult::Failure(error);
        return kInvalidFile;
    }
    int fd = open(ToNativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (result) *result = SysResult::Failure(errno);
        return kInvalidFile;
    }
    struct stat st;
    // open() accepts a folder for reading and only a later read would fail, so it is refused here.
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        close(fd);
        if (result) *result = SysResult::Failure(EISDIR);
        return kInvalidFile;
    }
    if (result) *result = SysResult::Success();
    return fd;
}

void detail::SetReadCallForTests(detail::ReadCall call) { g_readCall.store(call); }

SysResult ReadFileHandle(FileHandle file, char* data, std::uint32_t size, std::uint32_t& got) {
    got = 0;
    for (;;) {
        const detail::ReadCall call = g_readCall.load();
        ssize_t n = call ? call(static_cast<int>(file), data, size) : read(static_cast<int>(file), data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return SysResult::Failure(errno);
        got = static_cast<std::uint32_t>(n);
        return SysResult::Success();
    }
}

SysResult ListFolder(const std::string& path, std::vector<FolderEntry>& entries) {
    entries.clear();
    const std::string native = ToNativePath(path);
    DIR* folder = opendir(native.c_str());
    if (!folder) return SysResult::Failure(errno);
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat st;
        // stat follows links, so a link to a folder counts as a folder; an entry that cannot be
        // examined, such as a dangling link, is listed as none.
        const bool isFolder = stat((native + "/" + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        entries.push_back({detail::FromNativePath(name), isFolder});
    }
    closedir(folder);
    return SysResult::Success();
}

SysResult SetFileModificationTime(const std::string& path, std::int64_t unixSeconds) {
    timespec times[2];
    times[0].tv_sec = 0;
    // Leaves the last access time as it is.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(unixSeconds);
    times[1].tv_nsec = 0;
    if (utimensat(AT_FDCWD, ToNativePath(path).c_str(), times, 0) == 0) return SysResult::Success();
    return SysResult::Failure(errno);
}

SysResult detail::QueryFreeDiskSpace(const std::string& path, std::uint64_t& bytes) {
    struct statvfs fs;
    if (statvfs(ToNativePath(path).c_str(), &fs) != 0) return SysResult::Failure(errno);
    // f_bavail counts the blocks open to unprivileged users, in units of f_frsize: 1000 blocks of
    // 4096 bytes give 4,096,000.
    bytes = static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
    return SysResult::Success();
}

SysResult RemoveFolder(const std::string& path) {
    if (rmdir(ToNativePath(path).c_str()) == 0) return SysResult::Success();
    return SysResult::Failure(errno);
}

std::string ToUtf8SystemPath(const std::string& path) { return ToNativePath(path); }

SysResult ReadWholeFile(const std::string& path, std::string& content) {
    content.clear();
    SysResult result;
    const FileHandle file = OpenFileForRead(path, &result);
    if (file == kInvalidFile) return result;
    char buffer[65536];
    for (;;) {
        std::uint32_t got = 0;
        result = ReadFileHandle(file, buffer, sizeof buffer, got);
        // A file of 100,000 bytes typically comes as 65,536, then 34,464, then 0. After a read
        // error `content` keeps the blocks read so far, so check the result before using it.
        if (!result.ok || got == 0) break;
        content.append(buffer, got);
    }
    CloseFile(file);
    return result;
}

// ENOTDIR means that a file stands where the path needs a folder. Other errors, such as EACCES,
// give false.
bool IsMissingFileError(unsigned long error) { return error == ENOENT || error == ENOTDIR; }

// _exit skips exit handlers, static destructors and the flushing of stdio buffers.
void detail::EndProcessAtOnce(int exitCode) { _exit(exitCode); }

}  // namespace platform
