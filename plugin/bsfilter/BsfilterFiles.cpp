/*
 * Decides which files the current mode needs and looks on disk for them; MissingFileList then
 * turns the result into text, where an empty string means nothing is missing.
 */
#include "bsfilter/BsfilterFiles.h"

#include "ScopedLock.h"
#include "config/Settings.h"
#include "platform/Files.h"

namespace bsfilter {

namespace {

NeededFile Look(const std::string& path) {
    // An empty path is reported as not present without asking the file system.
    if (path.empty()) return {};
    const platform::FileState state = platform::GetFileState(path);
    return {path, state.exists && state.isRegular};
}

}  // namespace

std::vector<NeededFile> LookForNeededFiles(const std::string& exePath, const std::string& scriptPath,
                                           const std::string& iconvPath) {
    bool useScript = false;
    std::string rubyModulePath;
    {
        // Mode and interpreter are read under one hold so they match, and the lock is released
        // before the disk is touched.
        ScopedLock hold(g_execBsfilterScriptProfile.Lock());
        useScript = g_execBsfilterScriptProfile.GetUseBsfilterScript();
        rubyModulePath = g_execBsfilterScriptProfile.GetRubyModulePath();
    }
    if (useScript) return {Look(scriptPath), Look(rubyModulePath)};
    return {Look(exePath), Look(iconvPath)};
}

std::string MissingFileList(const std::vector<NeededFile>& files) {
    std::string list;
    for (const NeededFile& file : files) {
        if (file.present) continue;
        if (!list.empty()) list += ", ";
        list += file.path.empty() ? "RubyModulePath (empty)" : file.path;
    }
    return list;
}

}  // namespace bsfilter
