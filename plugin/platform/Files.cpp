#include "platform/Files.h"

#include "platform/FileFaults.h"

#include <atomic>
#include <mutex>

namespace platform {

namespace {

std::atomic<detail::RenameHook> g_renameHook{nullptr};
std::mutex g_freeSpaceLock;
std::optional<std::uint64_t> g_freeSpace;
std::atomic<long> g_fileStepsLeft{-1};

}  // namespace

void detail::SetRenameHookForTests(RenameHook hook) { g_renameHook.store(hook); }

detail::RenameHook detail::RenameHookForTests() { return g_renameHook.load(); }

void detail::EndProcessAfterFileStepsForTests(long steps) { g_fileStepsLeft.store(steps); }

void detail::CountFileStepForTests() {
    long left = g_fileStepsLeft.load();
    while (left >= 0 && !g_fileStepsLeft.compare_exchange_weak(left, left - 1)) {
    }
    if (left == 0) EndProcessAtOnce(kEndedAtFileStepExitCode);
}

void detail::SetFreeSpaceForTests(std::optional<std::uint64_t> bytes) {
    std::lock_guard<std::mutex> lock(g_freeSpaceLock);
    g_freeSpace = bytes;
}

SysResult GetFreeDiskSpace(const std::string& path, std::uint64_t& bytes) {
    {
        std::lock_guard<std::mutex> lock(g_freeSpaceLock);
        if (g_freeSpace) {
            bytes = *g_freeSpace;
            return SysResult::Success();
        }
    }
    return detail::QueryFreeDiskSpace(path, bytes);
}

SysResult WriteAll(FileHandle file, const char* data, std::uint32_t size, std::uint32_t& written) {
    written = 0;
    while (written < size) {
        std::uint32_t part = 0;
        const SysResult result = WriteFileHandle(file, data + written, size - written, part);
        if (!result.ok || part == 0) return SysResult::Failure(result.error);
        written += part;
    }
    return SysResult::Success();
}

}  // namespace platform
