/*
 * Keeps the process-wide faults that tests set for file operations, and builds the free-space
 * query and the complete write on the platform's own calls. Hooks and the step counter are lone
 * atomics, while the free space and the read fault each have a mutex because their parts must
 * change together. With nothing set, the hooks are null, the counter is negative and queries go to
 * the system.
 */
#include "platform/Files.h"

#include "platform/FileFaults.h"

#include <atomic>
#include <mutex>

namespace platform {

namespace {

std::atomic<detail::RenameHook> g_renameHook{nullptr};
std::atomic<detail::DeleteHook> g_deleteHook{nullptr};
std::mutex g_freeSpaceLock;
std::optional<std::uint64_t> g_freeSpace;
std::atomic<long> g_fileStepsLeft{-1};

std::mutex g_readFailureLock;
struct ReadFailure {
    std::string path;
    unsigned long error = 0;
    int count = 0;
    int tries = 0;
};
ReadFailure g_readFailure;
// Read without the lock on every open: no fault set is the usual case.
std::atomic<bool> g_readFailureSet{false};

}  // namespace

void detail::SetRenameHookForTests(RenameHook hook) { g_renameHook.store(hook); }

detail::RenameHook detail::RenameHookForTests() { return g_renameHook.load(); }

void detail::SetDeleteHookForTests(DeleteHook hook) { g_deleteHook.store(hook); }

detail::DeleteHook detail::DeleteHookForTests() { return g_deleteHook.load(); }

void detail::SetReadFailuresForTests(const std::string& path, unsigned long error, int count) {
    std::lock_guard<std::mutex> lock(g_readFailureLock);
    g_readFailure = {path, error, count, 0};
    g_readFailureSet = count > 0;
}

unsigned long detail::TakeReadFailureForTests(const std::string& path) {
    if (!g_readFailureSet) return 0;
    std::lock_guard<std::mutex> lock(g_readFailureLock);
    if (path != g_readFailure.path) return 0;
    // Counted before the check for failures left, and the flag stays set at zero: with a count of
    // 2, a third open succeeds but still makes the tries 3.
    ++g_readFailure.tries;
    if (g_readFailure.count <= 0) return 0;
    --g_readFailure.count;
    return g_readFailure.error;
}

int detail::ReadTriesForTests() {
    std::lock_guard<std::mutex> lock(g_readFailureLock);
    return g_readFailure.tries;
}

void detail::EndProcessAfterFileStepsForTests(long steps) { g_fileStepsLeft.store(steps); }

void detail::CountFileStepForTests() {
    long left = g_fileStepsLeft.load();
    // A failed exchange reloads `left`, so each caller ends up with its own value from before the
    // decrement. With 2 steps set, calls see 2, 1 and 0, and the third ends the process; negative
    // values are left alone.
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
        // A write that succeeds but takes no bytes also counts as failure, or the loop would never
        // end; `written` still tells how much went out.
        if (!result.ok || part == 0) return SysResult::Failure(result.error);
        written += part;
    }
    return SysResult::Success();
}

}  // namespace platform
