/*
 * Reads and sets environment variables of this process, passing values through unchanged except
 * for PATH, which is converted folder by folder in both directions.
 */
#include "platform/Environment.h"

#include "PathTranslation.h"

#include <cerrno>
#include <cstdlib>

namespace platform {

namespace {

// "PATH" is a list of folders: `;` and `\` in the core, `:` and `/` here.
std::string PathListToCore(const std::string& value) {
    std::string text;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = value.find(':', start);
        // The separator goes in before each part but the first, so empty parts survive: "/a::/b"
        // stays a list of three.
        if (start != 0) text += ';';
        // At the last part end is npos and the count is larger than what is left; substr then
        // stops at the end of the text.
        text += detail::FromNativePath(value.substr(start, end - start));
        if (end == std::string::npos) return text;
        start = end + 1;
    }
}

std::string PathListToNative(const std::string& value) {
    std::string text;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = value.find(';', start);
        if (start != 0) text += ':';
        text += detail::ToNativePath(value.substr(start, end - start));
        if (end == std::string::npos) return text;
        start = end + 1;
    }
}

}  // namespace

SysResult GetEnvironmentValue(const std::string& name, std::string& value) {
    value.clear();
    const char* found = std::getenv(name.c_str());
    // A variable set to nothing is reported as missing, like an unset one.
    if (!found || !*found) return SysResult::Failure(ENOENT);
    value = name == "PATH" ? PathListToCore(found) : std::string(found);
    return SysResult::Success();
}

SysResult SetEnvironmentValue(const std::string& name, const std::string& value) {
    const std::string native = name == "PATH" ? PathListToNative(value) : value;
    if (setenv(name.c_str(), native.c_str(), 1) == 0) return SysResult::Success();
    return SysResult::Failure(errno);
}

}  // namespace platform
