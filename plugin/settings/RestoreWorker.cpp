#include "Locks.h"
#include "log/Logger.h"
#include "platform/Files.h"
#include "settings/DatabaseArchive.h"
#include "settings/ZipEntryName.h"
#include "text/Cp932.h"

#include <zip.h>
#include <zlib.h>

#include <memory>
#include <vector>

// How it works: every item is extracted into a staging folder of its own
// inside the work folder, as "n" and the item's index, and checked. Only when
// all of them are there does the commit begin: item by item, an existing
// target is moved aside into the staging folder ("o" and the index) and the
// staged file moved in. A failed step moves everything back in reverse order,
// so that two items of one name (the last wins) unwind as well. At the end
// the staging folder, with what was moved aside, is removed.

namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct Item {
    zip_uint64_t index = 0;
    zipname::RelativeName name;
    std::string target;
    std::string staged;
    std::string aside;
    bool movedAside = false;
    bool placed = false;
};

constexpr std::uint32_t kChunk = 65536;

bool ReadItemName(zip_t* archive, zip_uint64_t index, zipname::RelativeName& name) {
    const char* raw = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
    if (!raw) return false;
    zipname::StoredName stored{raw, false};
    // Read strictly, a name is converted from the old DOS code page unless the
    // archive marks it UTF-8: the same bytes mean the mark (or plain ASCII).
    const char* strict = zip_get_name(archive, index, ZIP_FL_ENC_STRICT);
    stored.utf8 = strict && stored.bytes == strict;
    std::string cp932;
    if (!zipname::DecodeStoredName(stored, cp932)) return false;
    name = zipname::MakeRelative(cp932);
    return true;
}

/// Extracts the item into `path`: fails on a read error, on more data than
/// the declared size, and on a size or CRC that differs from the directory's.
bool ExtractItem(zip_t* archive, zip_uint64_t index, const std::string& path) {
    zip_stat_t stat;
    if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
        !(stat.valid & ZIP_STAT_CRC)) {
        return false;
    }
    zip_file_t* item = zip_fopen_index(archive, index, 0);
    if (!item) return false;
    platform::SysResult result;
    platform::FileHandle file = platform::CreateFileForWrite(path, &result);
    bool ok = file != platform::kInvalidFile;
    if (!ok) LogWrite(LOG_SITE(LOG_ERROR, "ExtractItem()"), "CreateFile(): LastError: [%lu].", result.error);
    std::unique_ptr<char[]> buffer(new char[kChunk]);
    zip_uint64_t total = 0;
    uLong crc = crc32(0, nullptr, 0);
    while (ok) {
        const zip_int64_t got = zip_fread(item, buffer.get(), kChunk);
        if (got == 0) break;
        if (got < 0 || static_cast<zip_uint64_t>(got) > stat.size - total) {
            ok = false;
            break;
        }
        total += static_cast<zip_uint64_t>(got);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer.get()), static_cast<uInt>(got));
        std::uint32_t written = 0;
        ok = platform::WriteAll(file, buffer.get(), static_cast<std::uint32_t>(got), written).ok;
    }
    if (ok && (total != stat.size || crc != stat.crc)) ok = false;
    if (zip_fclose(item) != 0) ok = false;
    platform::CloseFile(file);
    if (ok && (stat.valid & ZIP_STAT_MTIME)) {
        platform::SetFileModificationTime(path, static_cast<std::int64_t>(stat.mtime));
    }
    return ok;
}

/// A staging folder name below the work folder that exists nowhere yet and is
/// no item's first part.
std::string ChooseStagingFolder(const std::string& workFolder, const std::vector<Item>& items) {
    for (int n = 0;; ++n) {
        const std::string name = "RestoreStaging." + std::to_string(n);
        bool taken = platform::GetFileState(workFolder + name).exists;
        for (const Item& item : items) taken = taken || cp932::EqualsNoCase(item.name.parts.front(), name);
        if (!taken) return workFolder + name + "\\";
    }
}

/// The folders of `path` up to its last `\` that do not exist yet, outermost first.
std::vector<std::string> MissingFolders(const std::string& path) {
    std::vector<std::string> missing;
    for (std::size_t pos = 0; pos < path.size(); pos += cp932::CharLength(path, pos)) {
        if (path[pos] != '\\' || pos == 0) continue;
        const std::string folder = path.substr(0, pos);
        if (!platform::GetFileState(folder).exists) missing.push_back(folder);
    }
    return missing;
}

/// Moves every placed file back out and every old file back in, newest first,
/// and removes the folders the commit made.
void Rollback(std::vector<Item>& items, std::size_t count, const std::vector<std::string>& madeFolders) {
    for (std::size_t i = count; i-- > 0;) {
        Item& item = items[i];
        if (item.placed && platform::RenameFile(item.target, item.staged).ok) item.placed = false;
        if (item.movedAside && platform::RenameFile(item.aside, item.target).ok) item.movedAside = false;
    }
    for (std::size_t i = madeFolders.size(); i-- > 0;) platform::RemoveFolder(madeFolders[i]);
}

bool Commit(std::vector<Item>& items) {
    std::vector<std::string> madeFolders;
    for (std::size_t i = 0; i < items.size(); ++i) {
        Item& item = items[i];
        const std::vector<std::string> missing = MissingFolders(item.target);
        const bool madeAll = platform::MakeSureDirectoryPathExists(item.target).ok;
        for (const std::string& folder : missing) {
            if (platform::GetFileState(folder).exists) madeFolders.push_back(folder);
        }
        if (!madeAll) {
            Rollback(items, i, madeFolders);
            return false;
        }
        if (item.name.isFolder) continue;
        const platform::FileState state = platform::GetFileState(item.target);
        bool ok = !state.exists || state.isRegular;
        if (ok && state.exists) ok = item.movedAside = platform::RenameFile(item.target, item.aside).ok;
        if (ok) ok = item.placed = platform::RenameFile(item.staged, item.target).ok;
        if (!ok) {
            LogWrite(LOG_SITE(LOG_ERROR, "Commit()"), "MoveFile(): %s", item.target.c_str());
            Rollback(items, i + 1, madeFolders);
            return false;
        }
    }
    return true;
}

void RemoveStaging(const std::string& staging, const std::vector<Item>& items) {
    for (const Item& item : items) {
        if (!item.placed) platform::DeleteFileAt(item.staged);
        if (item.movedAside || item.placed) platform::DeleteFileAt(item.aside);
    }
    platform::RemoveFolder(staging);
}

bool ReadItems(zip_t* archive, const std::string& workFolder, std::vector<Item>& items) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0) return false;
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
        Item item;
        item.index = index;
        if (!ReadItemName(archive, index, item.name)) return false;
        // A name that cleans to nothing names the work folder itself.
        if (item.name.parts.empty()) continue;
        if (!zipname::StaysBelow(item.name)) return false;
        item.target = workFolder + item.name.AsPath() + (item.name.isFolder ? "\\" : "");
        items.push_back(std::move(item));
    }
    return true;
}

bool StageItems(zip_t* archive, const std::string& staging, std::vector<Item>& items) {
    if (!platform::MakeSureDirectoryPathExists(staging).ok) return false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        Item& item = items[i];
        item.staged = staging + "n" + std::to_string(i);
        item.aside = staging + "o" + std::to_string(i);
        if (item.name.isFolder) continue;
        if (!ExtractItem(archive, item.index, item.staged)) {
            LogWrite(LOG_SITE(LOG_ERROR, "StageItems()"), "%s: extraction failed.", item.name.AsPath().c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

bool RestoreFromArchive(const BsfilterFiles& files, const std::string& archivePath, std::vector<std::string>& done) {
    int error = 0;
    Archive archive(zip_open(platform::ToUtf8SystemPath(archivePath).c_str(), ZIP_RDONLY, &error));
    if (!archive) {
        LogWrite(LOG_SITE(LOG_ERROR, "RestoreFromArchive()"), "zip_open(): %d: %s", error, archivePath.c_str());
        return false;
    }
    ScopedLock lock(BsfilterLock());
    std::string workFolder = files.workFolder;
    if (!cp932::EndsWithChar(workFolder, '\\')) workFolder += '\\';
    std::vector<Item> items;
    if (!ReadItems(archive.get(), workFolder, items)) {
        LogWrite(LOG_SITE(LOG_ERROR, "RestoreFromArchive()"), "an item name cannot be restored: %s",
                 archivePath.c_str());
        return false;
    }
    const std::string staging = ChooseStagingFolder(workFolder, items);
    const bool ok = StageItems(archive.get(), staging, items) && Commit(items);
    RemoveStaging(staging, items);
    if (!ok) return false;
    for (const Item& item : items) done.push_back(item.name.AsEntryName());
    return true;
}
