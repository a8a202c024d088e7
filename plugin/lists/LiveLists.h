#pragma once

#include "ScopedLock.h"

/// Start-up: loads the white list and the NG and OK word lists from their
/// files with no lock attached, logs each entry, and points each list's lock
/// at `lock` once it is loaded.
void LoadLiveLists(CriticalSection* lock);
