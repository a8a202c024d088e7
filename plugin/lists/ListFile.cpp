/*
 * Splits a list file's bytes into lines, and saves a list by way of a temporary file. A save runs
 * strictly in order: create, write, flush, close, replace. The flag `complete` carries success
 * from one step to the next, and a failure skips to the cleanup and the final log line.
 */
#include "lists/ListFile.h"

#include "Util.h"
#include "log/Logger.h"
#include "platform/Files.h"

#include <cstdint>

namespace lists {

std::vector<std::string_view> SplitListLines(std::string_view content) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string_view::npos) end = content.size();
        lines.push_back(content.substr(start, end - start));
        // Steps over the LF. "a\n\nb" gives "a", "" and "b", while "a\n" gives only "a", since the
        // start then equals the size.
        start = end + 1;
    }
    return lines;
}

bool SaveListFile(const std::string& path, const std::string& content, const char* function) {
    const std::string temporary = path + ".tmp";
    platform::SysResult result;
    platform::FileHandle file = platform::CreateFileForWrite(temporary, &result);
    if (file == platform::kInvalidFile) {
        LogWrite(LOG_SITE(LOG_ERROR, function), "%s: LastError: [%lu].", "CreateFile()", result.error);
    } else {
        // The write logs its own failure.
        bool complete = content.size() <= UINT32_MAX &&
                        Util::WriteToFile(file, content.data(), static_cast<std::uint32_t>(content.size()));
        if (complete) {
            // Flushed before the rename, so the new name does not come to stand for data not yet
            // on disk.
            result = platform::FlushFileHandle(file);
            if (!result.ok) {
                LogWrite(LOG_SITE(LOG_ERROR, function), "%s: LastError: [%lu].", "FlushFileBuffers()", result.error);
            }
            complete = result.ok;
        }
        // Closed first, because on Windows an open handle can block the rename or the delete
        // below.
        platform::CloseFile(file);
        if (complete) {
            result = platform::ReplaceFileAtomically(temporary, path);
            if (!result.ok) LogWrite(LOG_SITE(LOG_ERROR, function), "%s: LastError: [%lu].", "MoveFileEx()", result.error);
            complete = result.ok;
        }
        if (complete) return true;
        platform::DeleteFileAt(temporary);
    }
    LogWrite(LOG_SITE(LOG_ERROR, function), "not saved: [%s].", path.c_str());
    return false;
}

}  // namespace lists
