#pragma once

#include "archive/DatabaseArchiveCommands.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The restore itself: a plain call on the user-interface thread that holds
// g_bsfilterLock as the backup does (see BackupToArchive.h for why that is
// acceptable).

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
