#include "archive/ZipItemOffsets.h"

#include <zip.h>

#include <algorithm>
#include <memory>

namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kZip64EndSignature = 0x06064b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::uint32_t kDirectorySignature = 0x02014b50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kLocatorSize = 20;
constexpr std::size_t kZip64EndSize = 56;
constexpr std::size_t kDirectoryEntrySize = 46;
constexpr std::uint16_t kZip64ExtraId = 0x0001;

std::uint64_t Get(const std::string& data, std::size_t pos, int bytes) {
    std::uint64_t value = 0;
    for (int i = bytes; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(data[pos + i]);
    return value;
}

struct SourceFree {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};

/// Reads `size` bytes at `offset` of the open source.
bool ReadAt(zip_source_t* source, std::uint64_t offset, std::size_t size, std::string& out) {
    out.assign(size, '\0');
    if (zip_source_seek(source, static_cast<zip_int64_t>(offset), SEEK_SET) != 0) return false;
    std::size_t got = 0;
    while (got < size) {
        const zip_int64_t n = zip_source_read(source, &out[got], size - got);
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

struct Directory {
    std::uint64_t count = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

/// Whether the end record at `pos` of the tail (which starts at `tailStart`)
/// could be taken for the archive's: one disk, and a directory before it.
bool IsEndRecord(const std::string& tail, std::size_t pos, std::uint64_t tailStart) {
    if (Get(tail, pos, 4) != kEndSignature || Get(tail, pos + 4, 4) != 0) return false;
    if (pos >= kLocatorSize && Get(tail, pos - kLocatorSize, 4) == kZip64LocatorSignature) return true;
    return Get(tail, pos + 8, 2) == Get(tail, pos + 10, 2) &&
           Get(tail, pos + 12, 4) + Get(tail, pos + 16, 4) <= tailStart + pos;
}

/// The directory the end record names, through its ZIP64 form when the
/// record points there. libzip weighs every end record it finds in the last
/// 64 KiB against the others; with more than one there, which it takes is
/// not ours to guess, and the archive is refused.
bool FindDirectory(zip_source_t* source, std::uint64_t archiveSize, Directory& directory) {
    const std::uint64_t tailSize = std::min<std::uint64_t>(archiveSize, 65535 + kEndSize + kLocatorSize);
    const std::uint64_t tailStart = archiveSize - tailSize;
    std::string tail;
    if (tailSize < kEndSize || !ReadAt(source, tailStart, static_cast<std::size_t>(tailSize), tail)) return false;
    std::size_t end = 0;
    int found = 0;
    for (std::size_t pos = 0; pos + kEndSize <= tail.size(); ++pos) {
        if (IsEndRecord(tail, pos, tailStart)) {
            end = pos;
            ++found;
        }
    }
    if (found != 1) return false;
    directory.count = Get(tail, end + 10, 2);
    directory.size = Get(tail, end + 12, 4);
    directory.offset = Get(tail, end + 16, 4);
    if (end < kLocatorSize || Get(tail, end - kLocatorSize, 4) != kZip64LocatorSignature) return true;
    std::string record;
    if (!ReadAt(source, Get(tail, end - kLocatorSize + 8, 8), kZip64EndSize, record) ||
        Get(record, 0, 4) != kZip64EndSignature) {
        return false;
    }
    directory.count = Get(record, 32, 8);
    directory.size = Get(record, 40, 8);
    directory.offset = Get(record, 48, 8);
    return true;
}

/// The local header offset of the directory entry whose fixed part is
/// `entry`, read at `pos`: from its ZIP64 extra field when the 32-bit field is
/// full.
bool EntryOffset(zip_source_t* source, std::uint64_t pos, const std::string& entry, std::uint64_t& offset) {
    offset = Get(entry, 42, 4);
    if (offset != 0xFFFFFFFF) return true;
    std::string extra;
    if (!ReadAt(source, pos + kDirectoryEntrySize + Get(entry, 28, 2), Get(entry, 30, 2), extra)) return false;
    for (std::size_t field = 0; field + 4 <= extra.size();) {
        const std::uint64_t id = Get(extra, field, 2);
        const std::size_t length = Get(extra, field + 2, 2);
        if (field + 4 + length > extra.size()) return false;
        if (id == kZip64ExtraId) {
            // The 64-bit values come in order, each only where its 32-bit field is full.
            std::size_t value = field + 4;
            if (Get(entry, 24, 4) == 0xFFFFFFFF) value += 8;
            if (Get(entry, 20, 4) == 0xFFFFFFFF) value += 8;
            if (value + 8 > field + 4 + length) return false;
            offset = Get(extra, value, 8);
            return true;
        }
        field += 4 + length;
    }
    return false;
}

}  // namespace

bool ReadZipItemOffsets(const std::string& utf8SystemPath, std::vector<std::uint64_t>& offsets) {
    offsets.clear();
    zip_error_t error;
    zip_error_init(&error);
    std::unique_ptr<zip_source_t, SourceFree> source(zip_source_file_create(utf8SystemPath.c_str(), 0, -1, &error));
    zip_error_fini(&error);
    if (!source || zip_source_open(source.get()) != 0) return false;
    zip_stat_t stat;
    if (zip_source_stat(source.get(), &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) return false;
    Directory directory;
    if (!FindDirectory(source.get(), stat.size, directory)) return false;
    // Each entry takes at least its fixed part: a count the size cannot hold is no directory.
    if (directory.size > stat.size || directory.offset > stat.size - directory.size ||
        directory.count > directory.size / kDirectoryEntrySize) {
        return false;
    }
    // Entry by entry: only the fixed part, and the extra field where the offset is in it.
    std::uint64_t pos = directory.offset;
    const std::uint64_t end = directory.offset + directory.size;
    std::string entry;
    for (std::uint64_t i = 0; i < directory.count; ++i) {
        if (end - pos < kDirectoryEntrySize || !ReadAt(source.get(), pos, kDirectoryEntrySize, entry) ||
            Get(entry, 0, 4) != kDirectorySignature) {
            return false;
        }
        const std::uint64_t entrySize = kDirectoryEntrySize + Get(entry, 28, 2) + Get(entry, 30, 2) + Get(entry, 32, 2);
        if (entrySize > end - pos) return false;
        std::uint64_t offset = 0;
        if (!EntryOffset(source.get(), pos, entry, offset)) return false;
        offsets.push_back(offset);
        pos += entrySize;
    }
    return true;
}
