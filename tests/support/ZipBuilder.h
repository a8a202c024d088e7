#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

/// One item of a hand-made ZIP archive, with every field a damaged or
/// hostile archive may get wrong.
struct ZipItem {
    ZipItem(std::string storedName, std::string content = {}, bool utf8Name = false)
        : name(std::move(storedName)), data(std::move(content)), utf8(utf8Name) {}

    std::string name;  ///< the stored bytes
    std::string data;
    bool utf8 = false;                          ///< sets the UTF-8 name flag
    bool deflate = false;                       ///< stored otherwise
    std::optional<std::uint32_t> crc;           ///< the true CRC otherwise
    std::optional<std::uint32_t> declaredSize;  ///< the true size otherwise
    bool symlink = false;                       ///< made on Unix with the link's file type
    /// Only a directory entry, pointing at the data of the item of this index
    /// (an earlier one): the trick of archives that unpack to far more than they hold.
    std::optional<std::size_t> sharesDataOf;
};

/// The archive's bytes: local headers, data, central directory, end record.
std::string BuildZip(const std::vector<ZipItem>& items);

}  // namespace testing_support
