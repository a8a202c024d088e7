#include "platform/Files.h"

namespace platform {

SysResult WriteAll(FileHandle file, const char* data, std::uint32_t size, std::uint32_t& written) {
    written = 0;
    while (written < size) {
        std::uint32_t part = 0;
        const SysResult result = WriteFileHandle(file, data + written, size - written, part);
        if (!result.ok || part == 0) return SysResult::Failure(result.error);
        written += part;
    }
    return SysResult::Success();
}

}  // namespace platform
