/*
 * Turns a printf-style call into one line of the log file. LogWrite and LogWriteWithText drop a
 * disabled severity before any formatting, build the message and hand it to the single Logger,
 * whose Write composes the line, takes the lock, rotates a file that has grown too large, then
 * opens, appends and closes it. The lock guards the paths and the file, while the threshold is
 * atomic and is tested without it. Until Configure has given a file path, lines are dropped.
 */
#include "log/Logger.h"

#include "platform/Clock.h"
#include "platform/Files.h"
#include "text/Cp932.h"
#include "text/Text.h"

#include <cstdarg>
#include <cstdio>

#include <algorithm>

namespace {

constexpr std::size_t kBufferSize = 8192;

// Indexed by severity, so the order must follow LogSeverity.
const char* const kSeverityNames[] = {"DEBUG", "INFO", "WARN", "ERROR", "USER", "FATAL"};

std::string FormatMessage(const char* format, va_list args) {
    char buffer[kBufferSize];
    int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (length < 0) return {};
    // vsnprintf returns the length the full text would have had: a 10000-byte message gives 10000
    // while the buffer holds 8191 bytes and a zero, so the smaller count keeps the copy inside the
    // buffer.
    return std::string(buffer, std::min<std::size_t>(static_cast<std::size_t>(length), kBufferSize - 1));
}

const char* LastPathPart(const char* path) {
    const char* part = path;
    for (const char* p = path; *p; ++p) {
        if (*p == '\\' || *p == '/') part = p + 1;
    }
    return part;
}

// The log cannot log its own failures: a line that cannot be written is lost.
void WriteAll(platform::FileHandle file, const std::string& data) {
    std::uint32_t written = 0;
    platform::WriteAll(file, data.data(), static_cast<std::uint32_t>(data.size()), written);
}

}  // namespace

Logger& Logger::Instance() {
    // Created when the library is loaded, before the attach handler runs.
    static Logger logger;
    return logger;
}

int Logger::LevelFromName(const std::string& name) {
    for (int level = 0; level <= 5; ++level) {
        if (cp932::EqualsNoCase(name, kSeverityNames[level])) return level;
    }
    return LOG_ERROR;
}

void Logger::Configure(const std::string& levelName, const std::string& folder, const std::string& filePath) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_threshold = LevelFromName(levelName);
    m_folder = folder;
    m_filePath = filePath;
}

// Generation 0 is the live file; with the folder C:\w, generation 2 is C:\w\Tolvane.2.log.
std::string Logger::GenerationPath(int generation) const {
    if (generation == 0) return m_filePath;
    char buffer[kBufferSize];
    std::snprintf(buffer, sizeof buffer, "%s\\%s.%d.%s", m_folder.c_str(), "Tolvane", generation, "log");
    return buffer;
}

void Logger::RotateIfNeeded() {
    platform::FileState state = platform::GetFileState(m_filePath);
    if (!state.exists || !state.isRegular || state.size <= kRotateSize) return;
    // Oldest first, so that each rename finds its target name free: 3 is deleted and 2 becomes 3,
    // then 1 becomes 2, then the live file becomes 1.
    for (int generation = 3; generation >= 1; --generation) {
        platform::DeleteFileAt(GenerationPath(generation));
        platform::RenameFile(GenerationPath(generation - 1), GenerationPath(generation));
    }
}

bool Logger::IsEnabled(int severity) const {
    // The two fixed bounds also keep the severity a valid index into kSeverityNames when Write
    // goes on to format the line.
    return severity >= m_threshold && severity >= LOG_DEBUG && severity <= LOG_FATAL;
}

std::string FormatLogLine(const platform::LocalTime& t, const LogSite& site, const std::string& message) {
    char buffer[kBufferSize];
    int length = std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d-%02d:%02d:%02d %s: %s: %d: %s: %s\r\n", t.year,
                               t.month, t.day, t.hour, t.minute, t.second, kSeverityNames[site.severity],
                               LastPathPart(site.sourceFile), site.line, site.function, message.c_str());
    if (length < 0) return {};
    return std::string(buffer, std::min<std::size_t>(static_cast<std::size_t>(length), kBufferSize - 1));
}

std::string FormatLogTextBlock(const std::string& text) {
    std::string block = text;
    Util::NormalizeLineEnds(block);
    if (block.size() < 2 || block.compare(block.size() - 2, 2, "\r\n") != 0) block += "\r\n";
    return block;
}

void Logger::Write(const LogSite& site, const std::string& message, const std::string& textBlock) {
    if (!IsEnabled(site.severity)) return;
    const std::string line = FormatLogLine(platform::GetLocalTimeNow(), site, message);

    // Held through rotation, opening and both writes, so that a text block stays directly under
    // its line and no other thread's call renames the file in between.
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_filePath.empty()) return;
    RotateIfNeeded();
    platform::FileHandle file = platform::OpenFileForAppend(m_filePath);
    if (file == platform::kInvalidFile) return;
    WriteAll(file, line);
    if (!textBlock.empty()) WriteAll(file, FormatLogTextBlock(textBlock));
    platform::CloseFile(file);
}

void LogWrite(const LogSite& site, const char* format, ...) {
    if (!Logger::Instance().IsEnabled(site.severity)) return;
    va_list args;
    va_start(args, format);
    std::string message = FormatMessage(format, args);
    va_end(args);
    Logger::Instance().Write(site, message, std::string());
}

void LogWriteWithText(const LogSite& site, const std::string& text, const char* format, ...) {
    if (!Logger::Instance().IsEnabled(site.severity)) return;
    va_list args;
    va_start(args, format);
    std::string message = FormatMessage(format, args);
    va_end(args);
    Logger::Instance().Write(site, message, text);
}
