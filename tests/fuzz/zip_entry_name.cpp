// An archive item's name of arbitrary bytes (the first byte says whether the
// archive marks it UTF-8): never a crash, a name that is kept leads below
// the destination and cleans to itself again, and a name taken as one of
// bsfilter's files is the configuration file, the database folder or a file
// directly in it whose name Windows keeps as it is.
#include "archive/ZipEntryName.h"
#include "text/Cp932.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const zipname::StoredName stored{std::string(reinterpret_cast<const char*>(data) + 1, size - 1),
                                     (data[0] & 1) != 0};
    std::string cp932;
    if (!zipname::DecodeStoredName(stored, cp932)) return 0;
    const zipname::RelativeName name = zipname::MakeRelative(cp932);
    for (const std::string& part : name.parts) {
        if (part.empty() || part == "." || part == "..") __builtin_trap();
    }
    if (zipname::IsBsfilterItem(name)) {
        if (!zipname::StaysBelow(name)) __builtin_trap();
        const std::string& first = name.parts.front();
        if (name.parts.size() == 1 && first != (name.isFolder ? "bsfilterdb" : "bsfilter.conf")) __builtin_trap();
        if (name.parts.size() > 2 || (name.parts.size() == 2 && (first != "bsfilterdb" || name.isFolder))) {
            __builtin_trap();
        }
        const std::string& last = name.parts.back();
        if (last.back() == '.' || last.back() == ' ') __builtin_trap();
        for (std::size_t pos = 0; pos < last.size(); pos += cp932::CharLength(last, pos)) {
            const bool single = cp932::CharLength(last, pos) == 1;
            if (single && std::string_view("<>:\"|?*").find(last[pos]) != std::string_view::npos) __builtin_trap();
        }
    }
    // A part of dots and spaces alone, or one that starts with a drive, is
    // refused rather than written.
    if (!zipname::StaysBelow(name)) return 0;
    for (const std::string& part : name.parts) {
        if (part.find_first_not_of(". ") == std::string::npos ||
            (part.size() >= 2 && std::isalpha(static_cast<unsigned char>(part[0])) && part[1] == ':'))
            __builtin_trap();
    }
    if (zipname::MakeRelative(name.AsPath()).parts != name.parts) __builtin_trap();
    if (zipname::MakeRelative(name.AsEntryName()).parts != name.parts) __builtin_trap();
    return 0;
}
