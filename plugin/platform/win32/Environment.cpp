#include "platform/Environment.h"

#include <windows.h>

namespace platform {

SysResult GetEnvironmentValue(const std::string& name, std::string& value) {
    value.clear();
    // A value may be longer than any fixed buffer: ask again with the size the
    // system reports until it fits.
    std::string buffer(8191, '\0');
    for (;;) {
        SetLastError(NO_ERROR);
        DWORD length = GetEnvironmentVariableA(name.c_str(), &buffer[0], static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            DWORD error = GetLastError();
            return SysResult::Failure(error == NO_ERROR ? ERROR_ENVVAR_NOT_FOUND : error);
        }
        if (length < buffer.size()) {
            value.assign(buffer.data(), length);
            return SysResult::Success();
        }
        buffer.assign(length, '\0');
    }
}

SysResult SetEnvironmentValue(const std::string& name, const std::string& value) {
    if (SetEnvironmentVariableA(name.c_str(), value.c_str())) return SysResult::Success();
    return SysResult::Failure(GetLastError());
}

}  // namespace platform
