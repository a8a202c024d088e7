/*
 * Wraps the platform's write in trace lines: a begin line, then either an error line with the
 * system's code or the byte counts and an end line, so a failed write leaves no end line.
 */
#include "log/LoggedWrite.h"

#include "log/Logger.h"

namespace Util {

bool WriteToFile(platform::FileHandle file, const char* data, std::uint32_t size) {
    LogWrite(LOG_SITE(LOG_DEBUG, "WriteToFile()"), "begin.");
    std::uint32_t written = 0;
    const platform::SysResult result = platform::WriteAll(file, data, size, written);
    if (!result.ok) {
        LogWrite(LOG_SITE(LOG_ERROR, "WriteToFile()"), "%s: LastError: [%lu].", "WriteFile()", result.error);
        return false;
    }
    LogWrite(LOG_SITE(LOG_DEBUG, "WriteToFile()"), "[%d]/[%d] byte(s) written.", static_cast<int>(written),
             static_cast<int>(size));
    LogWrite(LOG_SITE(LOG_DEBUG, "WriteToFile()"), "end.");
    return true;
}

}  // namespace Util
