#pragma once

#include "ScopedLock.h"

#include <optional>

// The plug-in's two locks, made by start-up and released at detach. Nothing
// takes g_settingsLock and then g_bsfilterLock: a bsfilter run reads its
// settings inside g_bsfilterLock.

/// Guards every settings object and every list; re-entrant.
extern std::optional<CriticalSection> g_settingsLock;
/// Serialises the runs of bsfilter and the database backup and restore.
extern std::optional<CriticalSection> g_bsfilterLock;

/// The lock to hold, or null (no locking) before start-up made it and after
/// detach released it.
inline CriticalSection* SettingsLock() { return g_settingsLock ? &*g_settingsLock : nullptr; }
inline CriticalSection* BsfilterLock() { return g_bsfilterLock ? &*g_bsfilterLock : nullptr; }
