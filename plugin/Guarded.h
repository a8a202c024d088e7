#pragma once

#include "log/Logger.h"

#include <exception>

/// Logs at ERROR that an exception ended the work at `where`; never throws.
inline void LogEscapedException(const char* where, const char* what) noexcept {
    try {
        LogWrite(LOG_SITE(LOG_ERROR, where), "an exception ended the work: %s", what);
    } catch (...) {
        // Out of memory even for the line: the work still ends here.
    }
}

/// Runs `work` where no exception may pass: an export the host calls, a
/// command callback, a window procedure, a thread entry. Whatever it throws
/// ends it and is logged with `where` (the function's name, "Proc()"), and
/// `onFailure` is the result. The system's frames around a window procedure
/// cannot be unwound (the i686 build unwinds with DWARF tables): the
/// procedure must return.
template <typename Result, typename Work>
Result Guarded(const char* where, Result onFailure, Work work) noexcept {
    try {
        return work();
    } catch (const std::exception& error) {
        LogEscapedException(where, error.what());
    } catch (...) {
        LogEscapedException(where, "an exception of unknown type");
    }
    return onFailure;
}

/// Guarded, logged as "Guarded()".
template <typename Result, typename Work>
Result Guarded(Result onFailure, Work work) noexcept {
    return Guarded("Guarded()", onFailure, work);
}

/// Guarded for work without a result.
template <typename Work>
void GuardedCall(Work work) noexcept {
    Guarded(0, [&] {
        work();
        return 0;
    });
}
