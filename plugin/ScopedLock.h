#pragma once

#include <mutex>

/// The plug-in's locks are re-entrant: the thread that holds one may enter it again.
using CriticalSection = std::recursive_mutex;

/// Enters a lock given by a pointer that may be null, and leaves it at scope end.
class ScopedLock {
public:
    explicit ScopedLock(CriticalSection* lock) : m_lock(lock) {
        if (m_lock) m_lock->lock();
    }
    ~ScopedLock() {
        if (m_lock) m_lock->unlock();
    }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    CriticalSection* m_lock;
};
