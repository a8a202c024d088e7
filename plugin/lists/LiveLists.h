#pragma once

#include "ScopedLock.h"

#include <string>

/// Start-up: loads the white list and the NG and OK word lists from their
/// files with no lock attached, logs each entry, and points each list's lock
/// at `lock` once it is loaded. A list whose file is there but cannot be read
/// (held by another program, for one) is logged at ERROR with the system's
/// error and starts empty, marked as not read.
void LoadLiveLists(CriticalSection* lock);

/// Saves a live list to its file (g_whiteListFile, g_ngWordListFile,
/// g_okWordListFile), holding g_settingsLock from the list's snapshot to the
/// file's replacement: two saves of one list would otherwise write the same
/// temporary file at once. Every save of a live list goes through these.
///
/// A list not read at start-up reads its file first and takes the changes
/// made in memory meanwhile on top of what the file holds; while the file
/// still cannot be read nothing is written over it, the change stays in
/// memory, and the save fails. False when the save failed (logged at ERROR).
bool SaveLiveWhiteList();
bool SaveLiveNgWordList();
bool SaveLiveOkWordList();

/// Whether `path` is the file of a live list that has not been read yet, so
/// that a failed save is one of a file that could not be read.
bool IsLiveListFileUnread(const std::string& path);
