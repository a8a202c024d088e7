#include "archive/RestoreFromArchive.h"

#include "Locks.h"
#include "archive/RestoreRecovery.h"
#include "archive/RestoreTransaction.h"
#include "archive/ZipEntryName.h"
#include "archive/ZipItemOffsets.h"
#include "log/Logger.h"
#include "platform/Files.h"
#include "text/Cp932.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

namespace {

// The archive is opened read-only, so there is nothing to save and it is discarded instead of
// closed with zip_close().
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

// Serves the early exits of ExtractItem, where the result of zip_fclose() no longer matters. The
// success path releases the item and checks that result itself.
struct ItemCloser {
    void operator()(zip_file_t* item) const { zip_fclose(item); }
};

/// Closes the file when the extraction ends, however it ends.
struct FileCloser {
    platform::FileHandle file;
    ~FileCloser() { platform::CloseFile(file); }
};

// Upper limit of one read, small enough that the casts of `got` to 32-bit types lose nothing.
constexpr std::uint32_t kChunk = 65536;

/// An item of the archive that the restore writes.
struct ArchiveItem {
    zip_uint64_t index = 0;
    // Unpacked size the archive declares; 0 for a folder.
    std::uint64_t size = 0;
};

/// The item's name in code page 932, as the archive gives it. False when it
/// has no code page 932 form.
bool ReadItemName(zip_t* archive, zip_uint64_t index, const char* raw, std::string& cp932) {
    zipname::StoredName stored{raw, false};
    // Read strictly, a name is converted from the old DOS code page unless the
    // archive marks it UTF-8: the same bytes mean the mark (or plain ASCII).
    const char* strict = zip_get_name(archive, index, ZIP_FL_ENC_STRICT);
    stored.utf8 = strict && stored.bytes == strict;
    return zipname::DecodeStoredName(stored, cp932);
}

/// Extracts the item into `path`: fails on a read error, on more data than
/// the declared size, and on a size or CRC that differs from the directory's.
bool ExtractItem(zip_t* archive, zip_uint64_t index, const std::string& path) {
    zip_stat_t stat;
    if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
        !(stat.valid & ZIP_STAT_CRC)) {
        return false;
    }
    std::unique_ptr<zip_file_t, ItemCloser> item(zip_fopen_index(archive, index, 0));
    if (!item) return false;
    platform::SysResult result;
    const FileCloser file{platform::CreateFileForWrite(path, &result)};
    if (file.file == platform::kInvalidFile) {
        LogWrite(LOG_SITE(LOG_ERROR, "ExtractItem()"), "CreateFile(): LastError: [%lu].", result.error);
        return false;
    }
    std::unique_ptr<char[]> buffer(new char[kChunk]);
    zip_uint64_t total = 0;
    uLong crc = crc32(0, nullptr, 0);
    for (;;) {
        const zip_int64_t got = zip_fread(item.get(), buffer.get(), kChunk);
        if (got == 0) break;
        if (got < 0 || static_cast<zip_uint64_t>(got) > stat.size - total) return false;
        total += static_cast<zip_uint64_t>(got);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer.get()), static_cast<uInt>(got));
        std::uint32_t written = 0;
        if (!platform::WriteAll(file.file, buffer.get(), static_cast<std::uint32_t>(got), written).ok) return false;
    }
    if (total != stat.size || crc != stat.crc || zip_fclose(item.release()) != 0) return false;
    // The journal, written next, relies on the staged files being on the disk.
    if (!platform::FlushFileHandle(file.file).ok) return false;
    if (stat.valid & ZIP_STAT_MTIME) {
        platform::SetFileModificationTime(path, static_cast<std::int64_t>(stat.mtime));
    }
    return true;
}

/// A staging folder name below the work folder that exists nowhere yet. No
/// restored item can take it: bsfilter's files have other names.
std::string ChooseStagingFolder(const std::string& workFolder) {
    // Counts up from 0 until a name is free, so a folder left by an earlier restore is not reused.
    // The folder itself is made later, by StageItems.
    for (int n = 0;; ++n) {
        const std::string name = workFolder + "RestoreStaging." + std::to_string(n);
        if (!platform::GetFileState(name).exists) return name + "\\";
    }
}

/// Sorts the archive's items into those restored and those skipped, and
/// checks every bound that needs only the directory.
RestoreFailure ReadItems(zip_t* archive, const std::string& workFolder, std::vector<RestoreItem>& items,
                         std::vector<ArchiveItem>& sources, RestoreResult& result) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0) return RestoreFailure::Failed;
    // The count must not be negative here, or the cast would make it huge. 10000 items pass, 10001
    // do not.
    if (static_cast<std::uint64_t>(count) > kRestoreMaxItems) return RestoreFailure::TooManyItems;
    // Every length before any name is split or converted.
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
        const char* raw = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
        if (!raw) return RestoreFailure::Failed;
        if (std::strlen(raw) > kRestoreMaxNameBytes) return RestoreFailure::NameTooLong;
    }
    std::uint64_t total = 0;
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
        std::string cp932;
        if (!ReadItemName(archive, index, zip_get_name(archive, index, ZIP_FL_ENC_RAW), cp932)) {
            return RestoreFailure::Failed;
        }
        RestoreItem item;
        item.name = zipname::MakeRelative(cp932);
        // Skipped items are listed but count towards neither the size limit nor the free space.
        if (!zipname::IsBsfilterItem(item.name)) {
            result.skipped.push_back(cp932);
            continue;
        }
        zip_stat_t stat;
        if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
            return RestoreFailure::Failed;
        }
        ArchiveItem source{index, item.name.isFolder ? 0 : stat.size};
        // Capping the size keeps the sum from wrapping. With 1 byte counted, a declared size of
        // 2^64 - 1 would bring the total to 0; capped, it gives 4294967298, which is over the
        // limit of 4294967296.
        total += std::min<std::uint64_t>(source.size, kRestoreMaxBytes + 1);
        if (total > kRestoreMaxBytes) return RestoreFailure::TooLarge;
        item.target = workFolder + item.name.AsPath() + (item.name.isFolder ? "\\" : "");
        items.push_back(std::move(item));
        // Pushed together with `items`, since StageItems uses one position for both vectors.
        sources.push_back(source);
    }
    // Folders alone are not worth a restore; at least one file is needed.
    const bool anyFile = std::any_of(items.begin(), items.end(), [](const RestoreItem& i) { return !i.name.isFolder; });
    return anyFile ? RestoreFailure::None : RestoreFailure::NothingToRestore;
}

/// Refuses an archive whose items share data, or whose directory libzip and
/// we read differently.
RestoreFailure CheckOffsets(zip_t* archive, const std::string& archivePath) {
    // Offsets of all entries are compared, skipped ones included. Sorting brings equal ones
    // together: 0, 512, 0 becomes 0, 0, 512 and is refused as SharedData.
    std::vector<std::uint64_t> offsets;
    if (!ReadZipItemOffsets(platform::ToUtf8SystemPath(archivePath), offsets) ||
        offsets.size() != static_cast<std::uint64_t>(zip_get_num_entries(archive, 0))) {
        return RestoreFailure::Failed;
    }
    std::sort(offsets.begin(), offsets.end());
    return std::adjacent_find(offsets.begin(), offsets.end()) == offsets.end() ? RestoreFailure::None
                                                                              : RestoreFailure::SharedData;
}

// The sum cannot overflow, because ReadItems has already held it to kRestoreMaxBytes.
RestoreFailure CheckFreeSpace(const std::string& workFolder, const std::vector<ArchiveItem>& sources) {
    std::uint64_t total = 0;
    for (const ArchiveItem& source : sources) total += source.size;
    std::uint64_t free = 0;
    const platform::SysResult asked = platform::GetFreeDiskSpace(workFolder, free);
    if (!asked.ok) {
        LogWrite(LOG_SITE(LOG_ERROR, "RestoreFromArchive()"), "GetDiskFreeSpaceEx(): LastError: [%lu].", asked.error);
        return RestoreFailure::Failed;
    }
    // The first test keeps the subtraction from wrapping on a nearly full drive. With 100 MiB free
    // and 64 MiB to spare, the items must total less than 36 MiB.
    return free > kRestoreSpareBytes && total < free - kRestoreSpareBytes ? RestoreFailure::None
                                                                         : RestoreFailure::NotEnoughSpace;
}

bool StageItems(zip_t* archive, const std::string& staging, std::vector<RestoreItem>& items,
                const std::vector<ArchiveItem>& sources) {
    if (!platform::MakeSureDirectoryPathExists(staging).ok) return false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        RestoreItem& item = items[i];
        // Staged files are named by position and not by their archive names: item 3 gets "n3" for
        // the new file and "o3" for the old one. The two letters keep the sets apart in one
        // folder.
        item.staged = staging + "n" + std::to_string(i);
        item.aside = staging + "o" + std::to_string(i);
        if (item.name.isFolder) continue;
        if (!ExtractItem(archive, sources[i].index, item.staged)) {
            LogWrite(LOG_SITE(LOG_ERROR, "StageItems()"), "%s: extraction failed.", item.name.AsPath().c_str());
            return false;
        }
    }
    return true;
}

RestoreFailure Restore(zip_t* archive, const std::string& archivePath, const std::string& workFolder,
                       RestoreResult& result) {
    std::vector<RestoreItem> items;
    std::vector<ArchiveItem> sources;
    RestoreFailure failure = ReadItems(archive, workFolder, items, sources, result);
    if (failure == RestoreFailure::None) failure = CheckOffsets(archive, archivePath);
    if (failure == RestoreFailure::None) failure = CheckFreeSpace(workFolder, sources);
    if (failure != RestoreFailure::None) return failure;
    // An earlier restore's rollback that is still unfinished would later undo
    // this one's files: it is tried again first, and it must be done.
    for (const RestoreRecovery& left : RecoverCutOffRestores(workFolder)) {
        if (left.outcome == RecoveryOutcome::Kept || left.outcome == RecoveryOutcome::Unreadable) {
            result.keptFolder = left.folder;
            return RestoreFailure::RollbackIncomplete;
        }
    }
    const std::string staging = ChooseStagingFolder(workFolder);
    bool committed;
    {
        RestoreTransaction transaction(workFolder, staging, archivePath, items, result.keptFolder);
        committed = StageItems(archive, staging, items, sources) && transaction.Commit();
    }
    if (!committed) return RestoreFailure::Failed;
    for (const RestoreItem& item : items) result.done.push_back(item.name.AsEntryName());
    return RestoreFailure::None;
}

}  // namespace

bool RestoreFromArchive(const BsfilterFiles& files, const std::string& archivePath, RestoreResult& result) {
    // Clears what an earlier call left. `failure` is Failed from here on, which is what the caller
    // sees if the archive cannot be opened.
    result = RestoreResult{};
    int error = 0;
    Archive archive(zip_open(platform::ToUtf8SystemPath(archivePath).c_str(), ZIP_RDONLY, &error));
    if (!archive) {
        LogWrite(LOG_SITE(LOG_ERROR, "RestoreFromArchive()"), "zip_open(): %d: %s", error, archivePath.c_str());
        return false;
    }
    ScopedLock lock(BsfilterLock());
    std::string workFolder = files.workFolder;
    // Asked by character, because the last byte 0x5C may be the second half of a two-byte
    // character and then no separator. Paths are built by plain appending and need a real one.
    if (!cp932::EndsWithChar(workFolder, '\\')) workFolder += '\\';
    result.failure = Restore(archive.get(), archivePath, workFolder, result);
    // A kept folder outranks the failure that led to it, since the user must be told where the old
    // files are.
    if (!result.keptFolder.empty()) result.failure = RestoreFailure::RollbackIncomplete;
    if (result.failure != RestoreFailure::None) {
        LogWrite(LOG_SITE(LOG_ERROR, "RestoreFromArchive()"), "the restore failed (%d): %s",
                 static_cast<int>(result.failure), archivePath.c_str());
        return false;
    }
    return true;
}
