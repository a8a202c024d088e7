#include "bsfilter/Bsfilter.h"

#include "Locks.h"
#include "Paths.h"
#include "Util.h"
#include "bsfilter/BsfilterFiles.h"
#include "config/Settings.h"
#include "log/Logger.h"
#include "platform/Files.h"

#include <cstdarg>
#include <cstdio>

namespace {

struct ScriptSettings {
    bool useScript;
    std::string rubyModulePath;
};

ScriptSettings ReadScriptSettings() {
    ScopedLock hold(g_execBsfilterScriptProfile.Lock());
    return {g_execBsfilterScriptProfile.GetUseBsfilterScript(), g_execBsfilterScriptProfile.GetRubyModulePath()};
}

}  // namespace

bool IsBsfilterAvailable(const std::string& exePath, const std::string& scriptPath, const std::string& iconvPath) {
    return bsfilter::MissingFileList(bsfilter::LookForNeededFiles(exePath, scriptPath, iconvPath)).empty();
}

std::string BuildBsfilterCommand() {
    const ScriptSettings settings = ReadScriptSettings();
    return bsfilter::detail::FormatBsfilterCommand(settings.useScript, settings.rubyModulePath);
}

std::size_t BsfilterArgumentRoom() {
    const std::size_t fixed = BuildBsfilterCommand().size() + 1;
    return fixed < kMaxCommandBytes ? kMaxCommandBytes - fixed : 0;
}

namespace {

int ExecBsfilterLine(const std::string& folder, unsigned runMs, const char* input, std::size_t inputLength,
                     std::string* output, const char* option) {
    try {
        // The settings are read inside g_bsfilterLock, never the other way round.
        ScopedLock hold(BsfilterLock());
        std::string commandLine = BuildBsfilterCommand() + " " + option;
        if (commandLine.size() > kMaxCommandBytes) commandLine.resize(kMaxCommandBytes);
        bsfilter::detail::RunLimits limits;
        limits.runMs = runMs;
        return bsfilter::detail::RunBsfilter(commandLine, input, inputLength, output, limits, folder);
    } catch (...) {
        return -1;
    }
}

int ExecBsfilterV(unsigned runMs, const char* input, std::size_t inputLength, std::string* output,
                  const char* optionFormat, va_list args) {
    char option[kMaxCommandBytes + 1] = "";
    std::vsnprintf(option, sizeof option, optionFormat ? optionFormat : "", args);
    return ExecBsfilterLine("", runMs, input, inputLength, output, option);
}

}  // namespace

int ExecBsfilterWithin(unsigned runMs, const char* input, std::size_t inputLength, std::string* output,
                       const char* optionFormat, ...) {
    va_list args;
    va_start(args, optionFormat);
    const int result = ExecBsfilterV(runMs, input, inputLength, output, optionFormat, args);
    va_end(args);
    return result;
}

int ExecBsfilter(const char* input, std::size_t inputLength, std::string* output, const char* optionFormat, ...) {
    va_list args;
    va_start(args, optionFormat);
    const int result = ExecBsfilterV(kQueryRunMs, input, inputLength, output, optionFormat, args);
    va_end(args);
    return result;
}

int ExecBsfilterInFolder(const std::string& folder, unsigned runMs, std::string* output, const std::string& options) {
    return ExecBsfilterLine(folder, runMs, nullptr, 0, output, options.c_str());
}

void CreateBsfilterConfig() {
    const char* const function = "CreateBsfilterConfig()";
    LogWrite(LOG_SITE(LOG_DEBUG, function), "begin.");
    platform::SysResult opened;
    platform::FileHandle file = platform::CreateFileForWrite(g_bsfilterConfig, &opened);
    if (file == platform::kInvalidFile) {
        LogWrite(LOG_SITE(LOG_ERROR, function), "%s: LastError: [%lu], g_bsfilterConfig: [%s].", "CreateFile()",
                 opened.error, g_bsfilterConfig.c_str());
    } else {
        LogWrite(LOG_SITE(LOG_DEBUG, function), "%s: succeeded.", "CreateFile()");
        static const char kContent[] = "## bsfilter.conf\r\n";
        if (!Util::WriteToFile(file, kContent, sizeof kContent - 1)) {
            LogWrite(LOG_SITE(LOG_ERROR, function), "%s.", "Util::WriteToFile()");
        } else {
            LogWrite(LOG_SITE(LOG_DEBUG, function), "%s: succeeded.", "Util::WriteToFile()");
        }
        platform::CloseFile(file);
    }
    LogWrite(LOG_SITE(LOG_DEBUG, function), "end.");
}
