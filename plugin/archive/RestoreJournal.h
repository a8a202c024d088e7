#pragma once

#include "platform/SysResult.h"

#include <cstddef>
#include <string>
#include <vector>

// The record on disk of a restore's commit, kept in its staging folder from
// before the first move until the outcome is final. While it exists, the
// commit may have moved any part of its files: whoever finds it (the next
// start, or the next restore) undoes the moves. Its deletion is the commit.
//
// Item `index` of a commit is staged as "n" and the index in the staging
// folder, and the file it replaces is moved aside to "o" and the index. The
// moves of one item are, in this order: the target aside (only when the plan
// says so), then the staged file into the target's place. What exists of
// these three files shows how far an item got, so the journal names only the
// plan, written once; it is written whole to a temporary file first and then
// put in place, so that it is there whole or not at all.

/// One file of the commit.
struct JournalItem {
    std::size_t index = 0;
    /// The target below the work folder ("bsfilterdb\ja.db"), `\` separated.
    std::string name;
    /// The target exists when the item's turn comes and is moved aside first.
    bool movesAside = false;
};

struct RestoreJournal {
    /// The archive restored from, for the user (control characters made "?").
    std::string archive;
    /// In the order of the commit.
    std::vector<JournalItem> items;
};

/// The journal's file name in the staging folder, and its temporary one.
constexpr const char* kJournalFileName = "RestoreJournal.txt";
constexpr const char* kJournalTempFileName = "RestoreJournal.tmp";

/// Left by a commit that is done, before it deletes its journal, and deleted
/// last when the folder is cleared: a folder holding files moved aside and
/// no journal is a committed restore's leftover only with it. Without it
/// (as an earlier release left a failed rollback) the files moved aside may
/// be the only copy of the old database.
constexpr const char* kCommittedMarkerFileName = "RestoreCommitted.txt";

/// The staged file of item `index`, and where the file it replaces goes aside.
std::string StagedPath(const std::string& staging, std::size_t index);
std::string AsidePath(const std::string& staging, std::size_t index);

std::string FormatRestoreJournal(const RestoreJournal& journal);

/// False for a text that is not a whole journal of this format: cut off,
/// damaged, or naming anything but bsfilter's files below the work folder, or
/// one index twice or out of order.
bool ParseRestoreJournal(const std::string& text, RestoreJournal& journal);

/// Writes the journal into `staging` (ends with `\`), durably, and puts it in
/// place in one step.
platform::SysResult WriteRestoreJournal(const std::string& staging, const RestoreJournal& journal);

enum class JournalState {
    Missing,     ///< no journal: no commit under way
    Read,        ///< a whole journal
    Unreadable,  ///< there, but it could not be read (`error`)
    Damaged      ///< read, but not a whole journal
};

/// Reads the journal of `staging` (ends with `\`).
JournalState ReadRestoreJournal(const std::string& staging, RestoreJournal& journal, unsigned long& error);

/// What an undo says of itself, for the log.
struct UndoNote {
    int severity;
    std::string text;
};

/// Puts back what the journal's commit moved, last item first, judging from
/// the files that exist how far each item got: the restored file goes back
/// to its staged name, the moved-aside one back to its place. Running it
/// again, also after it was cut off itself, finishes the same undo. False
/// when a step failed: the journal must then stay, for the next try.
bool UndoJournalMoves(const std::string& workFolder, const std::string& staging, const RestoreJournal& journal,
                      std::vector<UndoNote>& notes);

/// Writes the committed marker into `staging` (ends with `\`), durably.
platform::SysResult WriteCommittedMarker(const std::string& staging);

/// Whether `staging` (ends with `\`) holds a file moved aside ("o" and a number).
bool HoldsAsideFiles(const std::string& staging);

/// Deletes the files of the staging folder (ends with `\`) and the folder:
/// the journal first, and nothing else while it cannot be deleted; the
/// committed marker last, and only once nothing else stays. False when
/// something stays.
bool ClearStagingFolder(const std::string& staging);
