/*
 * Lets tests put whole files on disk and read them back through the platform layer, taking names
 * in the core's form.
 */
#include "support/CoreFiles.h"

#include "platform/Files.h"

#include <cstdint>

namespace testing_support {

bool WriteCoreFile(const std::string& path, const std::string& content) {
    platform::MakeSureDirectoryPathExists(path);
    platform::FileHandle file = platform::CreateFileForWrite(path);
    if (file == platform::kInvalidFile) return false;
    std::uint32_t written = 0;
    const std::uint32_t size = static_cast<std::uint32_t>(content.size());
    // A write that reports success but stops short still counts as failure; the file is closed
    // before either result is returned.
    const bool whole = platform::WriteAll(file, content.data(), size, written).ok && written == size;
    platform::CloseFile(file);
    return whole;
}

std::string ReadCoreFile(const std::string& path) {
    std::string content;
    platform::ReadWholeFile(path, content);
    return content;
}

}  // namespace testing_support
