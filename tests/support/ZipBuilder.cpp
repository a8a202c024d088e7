/*
 * Assembles a ZIP archive in memory, so that tests can give it wrong checksums, wrong sizes,
 * symbolic links or entries sharing data. One pass over the items fills two buffers: local headers
 * with their data, and the central directory. The directory is appended at the end, followed by
 * the end record that says where it starts.
 */
#include "support/ZipBuilder.h"

#include <zlib.h>

#include <stdexcept>

namespace testing_support {

namespace {

void Put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// Low half first, as ZIP numbers are little-endian: 0x04034b50 becomes the bytes 50 4b 03 04.
void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

std::string RawDeflate(const std::string& data) {
    z_stream stream{};
    // Negative window bits give a bare deflate stream without zlib's header and checksum, as ZIP
    // stores it.
    if (deflateInit2(&stream, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("deflate");
    // The buffer has zlib's upper bound for this input, so a single Z_FINISH call can complete the
    // stream; the resize below cuts it to the bytes produced.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

}  // namespace

std::string BuildZip(const std::vector<ZipItem>& items) {
    // A fixed time, noon on 17 May 2024, keeps the bytes the same from run to run.
    const std::uint32_t kDosTime = (12u << 11), kDosDate = ((2024u - 1980u) << 9) | (5u << 5) | 17u;
    std::string archive, directory;
    std::vector<std::uint32_t> offsets;
    for (const ZipItem& named : items) {
        // A shared item takes everything but its name from the item whose data it shares.
        ZipItem item = named.sharesDataOf ? items.at(*named.sharesDataOf) : named;
        item.name = named.name;
        const std::string stored = item.deflate ? RawDeflate(item.data) : item.data;
        // The checksum covers the unpacked data, also for a deflated item.
        const std::uint32_t crc = item.crc.value_or(static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(item.data.data()), static_cast<uInt>(item.data.size()))));
        const std::uint32_t size = item.declaredSize.value_or(static_cast<std::uint32_t>(item.data.size()));
        const std::uint32_t flags = item.utf8 ? 0x0800 : 0;
        const std::uint32_t method = item.deflate ? 8 : 0;
        const std::uint32_t offset =
            named.sharesDataOf ? offsets.at(*named.sharesDataOf) : static_cast<std::uint32_t>(archive.size());
        // Shared items are recorded too, so offsets keeps the same indices as items. A reference
        // to the item itself or a later one makes offsets.at throw.
        offsets.push_back(offset);

        // These fields have the same order in the local header and the directory entry, so they
        // are built once.
        std::string common;
        Put16(common, 20);
        Put16(common, flags);
        Put16(common, method);
        Put16(common, kDosTime);
        Put16(common, kDosDate);
        Put32(common, crc);
        Put32(common, static_cast<std::uint32_t>(stored.size()));
        Put32(common, size);
        Put16(common, static_cast<std::uint32_t>(item.name.size()));
        Put16(common, 0);

        if (!named.sharesDataOf) {
            Put32(archive, 0x04034b50);
            archive += common + item.name + stored;
        }

        Put32(directory, 0x02014b50);
        // The high byte 3 marks a Unix origin, which gives the mode in the upper half of the
        // external attributes its meaning.
        Put16(directory, item.symlink ? 0x0314 : 20);
        directory += common;
        Put16(directory, 0);  // comment
        Put16(directory, 0);  // disk
        Put16(directory, 0);  // internal attributes
        Put32(directory, item.symlink ? 0120777u << 16 : 0);
        Put32(directory, offset);
        directory += item.name;
    }
    // Taken before the directory is appended, while the archive's size is still the directory's
    // start.
    const std::uint32_t directoryOffset = static_cast<std::uint32_t>(archive.size());
    archive += directory;
    Put32(archive, 0x06054b50);
    Put16(archive, 0);
    Put16(archive, 0);
    Put16(archive, static_cast<std::uint32_t>(items.size()));
    Put16(archive, static_cast<std::uint32_t>(items.size()));
    Put32(archive, static_cast<std::uint32_t>(directory.size()));
    Put32(archive, directoryOffset);
    Put16(archive, 0);
    return archive;
}

}  // namespace testing_support
