/*
 * Builds bsfilter's command line from the current settings and runs it under one lock. Both
 * ExecBsfilter forms end in the same path: the printf form fills a BsfilterRunRequest and passes
 * it on, and the request form joins command and options, cuts the result and hands it to
 * RunBsfilter. BsfilterArgumentRoom lets a caller size its options beforehand so that the cut does
 * not reach them. The configuration file is written separately, with its failures going to the
 * log.
 */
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

// Copies both settings under a single hold of the profile's lock, so the mode and the interpreter
// path belong together even if another thread changes them; the lock is free again before the
// command is formatted.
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
    // The comparison comes before the subtraction because the sizes are unsigned: a fixed part of
    // 191 bytes, space included, leaves 8000, while one over the limit gives 0 instead of wrapping
    // to a huge number.
    return fixed < kMaxCommandBytes ? kMaxCommandBytes - fixed : 0;
}

int ExecBsfilter(const BsfilterRunRequest& run) {
    try {
        // The settings are read inside g_bsfilterLock, never the other way round.
        ScopedLock hold(BsfilterLock());
        std::string commandLine = BuildBsfilterCommand() + " " + run.options;
        // Cutting takes bytes from the end, so the options are lost first.
        if (commandLine.size() > kMaxCommandBytes) commandLine.resize(kMaxCommandBytes);
        bsfilter::detail::RunLimits limits;
        limits.runMs = run.runMs;
        return bsfilter::detail::RunBsfilter(commandLine, run.input, run.inputLength, run.output, limits, run.folder);
    } catch (...) {
        // An exception becomes -1, the same answer as a run that failed, so callers have one
        // failure value to test.
        return -1;
    }
}

int ExecBsfilter(const char* input, std::size_t inputLength, std::string* output, const char* optionFormat, ...) {
    // One byte more than the limit holds the terminating null; vsnprintf cuts longer options to
    // fit.
    char option[kMaxCommandBytes + 1] = "";
    va_list args;
    va_start(args, optionFormat);
    // A null format stands for no options.
    std::vsnprintf(option, sizeof option, optionFormat ? optionFormat : "", args);
    va_end(args);
    BsfilterRunRequest run;
    run.options = option;
    run.input = input;
    run.inputLength = inputLength;
    run.output = output;
    return ExecBsfilter(run);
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
        // The array's size counts the terminating null, which the write below leaves out.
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
