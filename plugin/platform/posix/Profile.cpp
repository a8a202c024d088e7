/*
 * Reads and writes single values of INI files, loading the whole file on every call. Reads pass
 * through FindIniValue and IniReadResult, and the integer read builds on the text read. A write
 * edits the loaded text with SetIniValue and swaps the file only if the text changed.
 */
#include "platform/Profile.h"

#include "IniText.h"
#include "PathTranslation.h"
#include "platform/Files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform {

namespace {

// The integer read sees at most this many bytes of a value, as the system's does.
constexpr std::size_t kNumberBytes = 29;

// The default as the system takes it: trailing spaces (only spaces) removed.
std::string_view DefaultText(const std::string& defaultValue) {
    std::string_view text(defaultValue);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Writes `content` to a new file beside `native` and renames it over `native`,
// so a failed write never leaves a half file.
SysResult ReplaceFile(const std::string& native, const std::string& content) {
    // The same folder keeps both names on one file system, which rename needs. mkstemp fills in
    // the X's in place, so the string then names the real file.
    std::string temporary = native + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return SysResult::Failure(errno);
    SysResult result;
    // mkstemp creates the file for its owner alone; this lets others read it.
    fchmod(fd, 0644);
    for (std::size_t done = 0; done < content.size();) {
        const ssize_t written = write(fd, content.data() + done, content.size() - done);
        if (written < 0 && errno == EINTR) continue;
        // A write of zero bytes counts as an I/O error, since retrying it could loop forever.
        if (written <= 0) {
            result = SysResult::Failure(written < 0 ? errno : EIO);
            break;
        }
        done += static_cast<std::size_t>(written);
    }
    // close can report a delayed write error, so it is checked before the rename; an earlier error
    // is kept.
    if (close(fd) != 0 && result.ok) result = SysResult::Failure(errno);
    if (result.ok && rename(temporary.c_str(), native.c_str()) != 0) result = SysResult::Failure(errno);
    if (!result.ok) unlink(temporary.c_str());
    return result;
}

}  // namespace

std::string ReadProfileText(const std::string& path, const std::string& section, const std::string& key,
                            const std::string& defaultValue) {
    std::string content;
    std::string value;
    if (ReadWholeFile(path, content).ok && detail::FindIniValue(content, section, key, value)) {
        return detail::IniReadResult(value, kMaxProfileValueBytes);
    }
    // The default loses its quotes and is cut just like a stored value.
    return detail::IniReadResult(DefaultText(defaultValue), kMaxProfileValueBytes);
}

int ReadProfileInt(const std::string& path, const std::string& section, const std::string& key, int defaultValue) {
    // With an empty default, a missing key and an empty value look alike and both give
    // `defaultValue`, while "k=abc" gives 0.
    const std::string text = ReadProfileText(path, section, key, std::string());
    if (text.empty()) return defaultValue;
    return detail::ParseIniNumber(std::string_view(text).substr(0, kNumberBytes));
}

SysResult WriteProfileText(const std::string& path, const std::string& section, const std::string& key,
                           const std::string& value) {
    std::string content;
    const SysResult read = ReadWholeFile(path, content);
    // A missing file counts as empty and gets created. Any other read error stops here, or the
    // rename would replace existing content with a single key.
    if (!read.ok && read.error != ENOENT) return read;
    const std::string updated = detail::SetIniValue(content, section, key, value);
    if (read.ok && updated == content) return SysResult::Success();
    return ReplaceFile(detail::ToNativePath(path), updated);
}

}  // namespace platform
