#pragma once

/// Runs `work` where no exception may pass: an export the host calls, a
/// command callback, a window procedure, a thread entry. Whatever it throws
/// ends it, and `onFailure` is the result.
template <typename Result, typename Work>
Result Guarded(Result onFailure, Work work) noexcept {
    try {
        return work();
    } catch (...) {
        return onFailure;
    }
}

/// Guarded for work without a result.
template <typename Work>
void GuardedCall(Work work) noexcept {
    Guarded(0, [&] {
        work();
        return 0;
    });
}
