#pragma once

namespace platform {

/// The outcome of one operating-system call: success, or the system error code
/// (GetLastError() on Windows, errno on POSIX) for the caller's log line.
struct SysResult {
    bool ok = true;
    unsigned long error = 0;

    static SysResult Success() { return {}; }
    static SysResult Failure(unsigned long code) { return {false, code}; }
};

}  // namespace platform
