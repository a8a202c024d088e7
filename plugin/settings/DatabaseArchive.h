#pragma once

#include "settings/DatabaseArchiveCommands.h"

#include <cstdint>
#include <string>
#include <vector>

// The database backup and restore themselves: plain calls that the operation
// page's buttons make on the user-interface thread and that return when the
// archive work is done. Both hold g_bsfilterLock for the whole of their file
// work, so no bsfilter run overlaps them. Holding it on the user-interface
// thread is acceptable: the user asked for the work and waits under the wait
// cursor; nothing on this thread asks for the lock again meanwhile (no
// message is pumped, and no other lock is taken inside it); a bsfilter run
// that holds it when the button is pressed ends within its own time bound;
// and incoming mail, which waits for it, waits only for file work that the
// restore's bounds (kRestoreMaxItems, kRestoreMaxBytes) keep finite.

/// Writes "bsfilter.conf" and every file directly in the database folder (as
/// "bsfilterdb/" and its name) into a new archive at `archivePath`. A file of
/// that name is replaced only when the new archive is complete: after a
/// failure it is as it was. `done` receives the names saved ("bsfilterdb\x").
bool BackupToArchive(const BsfilterFiles& files, const std::string& archivePath, std::vector<std::string>& done);

/// What a restore refuses before it writes anything, and what it needs left
/// free on the work folder's drive besides what it unpacks.
constexpr std::uint64_t kRestoreMaxItems = 10000;
constexpr std::size_t kRestoreMaxNameBytes = 1024;
constexpr std::uint64_t kRestoreMaxBytes = 4ull << 30;
constexpr std::uint64_t kRestoreSpareBytes = 64ull << 20;

enum class RestoreFailure {
    None,
    Failed,            ///< unreadable or damaged, or a step failed and was undone
    NothingToRestore,  ///< no file of bsfilter in the archive
    TooManyItems,      ///< more than kRestoreMaxItems items
    NameTooLong,       ///< an item name longer than kRestoreMaxNameBytes
    TooLarge,          ///< more than kRestoreMaxBytes to unpack
    NotEnoughSpace,    ///< less free space than that and kRestoreSpareBytes
    SharedData,        ///< two items that start at one place of the archive
    RollbackIncomplete ///< a step back failed: the old files are in `keptFolder`
};

struct RestoreResult {
    RestoreFailure failure = RestoreFailure::Failed;
    /// The items restored ("bsfilterdb/x"), in the archive's order.
    std::vector<std::string> done;
    /// The items that are no file of bsfilter and were left out, as named in the archive.
    std::vector<std::string> skipped;
    /// After an incomplete rollback: the folder that keeps the old files.
    std::string keptFolder;
};

/// Puts bsfilter's files of the archive back below the work folder:
/// "bsfilter.conf" and the plain files in "bsfilterdb/"; every other item is
/// skipped. The archive is checked against the bounds above before anything
/// is written. Every file is then extracted into a staging folder and checked
/// (size and CRC); only then are the old files moved aside and the new ones
/// moved in, and the old ones removed. After any failure, or an exception
/// passing through, the work folder holds what it held before, unless a step
/// back failed (RollbackIncomplete). False unless `result.failure` is None.
bool RestoreFromArchive(const BsfilterFiles& files, const std::string& archivePath, RestoreResult& result);
