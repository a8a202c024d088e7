#pragma once

#include "platform/Clock.h"

#include <atomic>
#include <mutex>
#include <string>

// The diagnostic trace: one file in the work folder, one line per event,
// filtered by a threshold and rotated into three older generations.

enum LogSeverity { LOG_DEBUG = 0, LOG_INFO = 1, LOG_WARN = 2, LOG_ERROR = 3, LOG_USER = 4, LOG_FATAL = 5 };

/// Where a line comes from: its severity and code location. Only the last
/// part of the source file path is written; the function name is written as
/// given, by convention with "()".
struct LogSite {
    int severity;
    const char* sourceFile;
    int line;
    const char* function;
};

#define LOG_SITE(severity, function) (LogSite{(severity), __FILE__, __LINE__, (function)})

class Logger {
public:
    static Logger& Instance();

    /// Sets the threshold from a level name ("DEBUG" ... "FATAL", any case;
    /// anything else is "ERROR") and the folder and file the lines go to.
    void Configure(const std::string& levelName, const std::string& folder, const std::string& filePath);

    /// Writes one formatted line, and the text block after it when not empty.
    void Write(const LogSite& site, const std::string& message, const std::string& textBlock);

    /// Whether a line of this severity is written at the current threshold.
    bool IsEnabled(int severity) const;

    /// The threshold a level name selects.
    static int LevelFromName(const std::string& name);

    /// The size above which the file is rotated before the next line.
    static constexpr unsigned long long kRotateSize = 1048576;

private:
    Logger() = default;
    void RotateIfNeeded();
    std::string GenerationPath(int generation) const;

    std::atomic<int> m_threshold{0};
    std::string m_folder;
    std::string m_filePath;
    std::mutex m_lock;
};

/// One line, the message formatted with printf rules.
void LogWrite(const LogSite& site, const char* format, ...) __attribute__((format(printf, 2, 3)));

/// One line followed by a block of free text (line ends made CR LF).
void LogWriteWithText(const LogSite& site, const std::string& text, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

/// One whole line as written, cut to 8191 bytes.
std::string FormatLogLine(const platform::LocalTime& time, const LogSite& site, const std::string& message);

/// A text block as written: line ends made CR LF, and one at the end.
std::string FormatLogTextBlock(const std::string& text);
