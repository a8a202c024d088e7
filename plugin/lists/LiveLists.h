#pragma once

#include "ScopedLock.h"

#include <string>

/// Start-up: loads the white list and the NG and OK word lists from their
/// files with no lock attached, logs each entry, and points each list's lock
/// at `lock` once it is loaded. A list whose file is there but cannot be read
/// (held by another program, for one) is logged at ERROR with the system's
/// error and starts empty, marked as not read.
void LoadLiveLists(CriticalSection* lock);

/// How often a list not read is tried again.
enum class ReadAgain {
    /// Now, for every list not read yet: a command, a send, the settings
    /// sheet and the host's minute callback, each of which is rare.
    Now,
    /// For incoming filtering, which runs for every message: a list whose
    /// last try failed is tried again only once kFilterRetryMs have passed.
    Spaced,
};

/// Each failed try logs two ERROR lines and opens the file: spaced so, a long
/// retrieval while another program holds a list writes a few lines a minute,
/// and a file freed again is used by the mail that comes a few seconds later.
constexpr unsigned kFilterRetryMs = 5000;

/// Reads again the file of every live list that has not been read yet and
/// lays the changes made in memory meanwhile over what the file holds (an
/// entry the automatic-add rule made keeps a note the file has); when that
/// changed what the file holds, the list is saved. While the settings sheet
/// holds copies of the lists nothing is read: its copy-back would undo it;
/// its own save reads the file first.
void ReadUnreadLiveLists(ReadAgain when);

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
/// that a failed save is one of a file that could not be read, and a command
/// or the filter worked without the file's entries.
bool IsLiveListFileUnread(const std::string& path);
