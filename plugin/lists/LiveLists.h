#pragma once

#include "ScopedLock.h"

/// Start-up: loads the white list and the NG and OK word lists from their
/// files with no lock attached, logs each entry, and points each list's lock
/// at `lock` once it is loaded.
void LoadLiveLists(CriticalSection* lock);

/// Saves a live list to its file (g_whiteListFile, g_ngWordListFile,
/// g_okWordListFile), holding g_settingsLock from the list's snapshot to the
/// file's replacement: two saves of one list would otherwise write the same
/// temporary file at once. Every save of a live list goes through these.
/// False when the save failed (logged at ERROR).
bool SaveLiveWhiteList();
bool SaveLiveNgWordList();
bool SaveLiveOkWordList();
