#include "platform/Profile.h"

#include <windows.h>

#include <cstring>

namespace platform {

std::string ReadProfileText(const std::string& path, const std::string& section, const std::string& key,
                            const std::string& defaultValue) {
    // Zeroed and measured by its terminator: when a double-byte character does
    // not fit, Wine leaves the byte before the terminator unwritten and still
    // counts it.
    char buffer[kMaxProfileValueBytes + 1] = {};
    GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(), buffer, sizeof buffer, path.c_str());
    buffer[kMaxProfileValueBytes] = '\0';
    return std::string(buffer, std::strlen(buffer));
}

int ReadProfileInt(const std::string& path, const std::string& section, const std::string& key, int defaultValue) {
    return static_cast<int>(GetPrivateProfileIntA(section.c_str(), key.c_str(), defaultValue, path.c_str()));
}

SysResult WriteProfileText(const std::string& path, const std::string& section, const std::string& key,
                           const std::string& value) {
    if (WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path.c_str())) {
        return SysResult::Success();
    }
    return SysResult::Failure(GetLastError());
}

}  // namespace platform
