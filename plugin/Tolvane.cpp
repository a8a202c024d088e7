#include "Tolvane.h"

#include "AddressInfo.h"
#include "Locks.h"
#include "Paths.h"
#include "ResourceModule.h"
#include "archive/RestoreRecovery.h"
#include "bsfilter/Bsfilter.h"
#include "bsfilter/BsfilterFiles.h"
#include "bsfilter/DbStatus.h"
#include "config/LanguageSetting.h"
#include "config/Settings.h"
#include "filter/FilterStop.h"
#include "host/HostInterface.h"
#include "lists/LiveLists.h"
#include "lists/WhiteList.h"
#include "lists/WordList.h"
#include "log/Logger.h"
#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/Locale.h"
#include "record/FilterRecord.h"

#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// The commonest cause of poor verdicts, a database that has learned too
// little of one class, goes to the log where the user looks for causes.
void WarnOfLearningShortfall(const std::string& status) {
    const std::optional<bsfilter::LearnedCounts> counts = bsfilter::ReadLearnedCounts(status);
    if (!counts) return;
    const int minimum = g_kestroProfile.GetMinLearnedMails();
    if (!bsfilter::FindShortfall(*counts, minimum).Any()) return;
    LogWrite(LOG_SITE(LOG_WARN, "Initialize()"),
             "bsfilter has learned too few messages: spam: [%lld], clean: [%lld], MinLearnedMails: [%d].",
             counts->spam, counts->clean, minimum);
}

// Both lists of settings objects from their files; the locks are set only
// after each first load, which runs before anything else can touch them.
void LoadSettings() {
    LoadProfiles(g_iniFile, MainProfileList(), g_mainProfileContext);
    SetProfileLocks(MainProfileList(), &*g_settingsLock);
    LoadProfiles(g_envIniFile, PageProfileList(), g_pageProfileContext);
    SetProfileLocks(PageProfileList(), &*g_settingsLock);
}

bool ExtendPath() {
    std::string oldPath;
    platform::SysResult read = platform::GetEnvironmentValue("PATH", oldPath);
    if (!read.ok) {
        LogWrite(LOG_SITE(LOG_ERROR, "Initialize()"), "%s: LastError: [%lu].", "GetEnvironmentVariable()", read.error);
        return false;
    }
    LogWrite(LOG_SITE(LOG_DEBUG, "Initialize()"), "%s: succeeded.", "GetEnvironmentVariable()");

    const std::string newPath = ExtendedPath(oldPath, g_pluginFolder);
    platform::SysResult set = platform::SetEnvironmentValue("PATH", newPath);
    if (!set.ok) {
        LogWrite(LOG_SITE(LOG_ERROR, "Initialize()"), "%s: LastError: [%lu].", "SetEnvironmentVariable()", set.error);
    } else {
        LogWrite(LOG_SITE(LOG_INFO, "Initialize()"), "%s: succeeded. path: [%s].", "SetEnvironmentVariable()",
                 newPath.c_str());
    }
    return true;
}

/// bsfilter's files, and one status run unless switched off. False when the
/// database folder cannot be made, which refuses the load.
bool PrepareBsfilter() {
    if (!platform::FileExists(g_bsfilterConfig)) CreateBsfilterConfig();
    CheckBsfilterConfig();

    platform::SysResult made = platform::MakeSureDirectoryPathExists(g_bsfilterDb + "\\");
    if (!made.ok) {
        LogWrite(LOG_SITE(LOG_ERROR, "Initialize()"), "%s: LastError: [%lu].", "MakeSureDirectoryPathExists()",
                 made.error);
        return false;
    }
    LogWrite(LOG_SITE(LOG_DEBUG, "Initialize()"), "%s: succeeded.", "MakeSureDirectoryPathExists()");

    // Every message passes unfiltered while a file is missing, and the filter
    // says so only at a level below the default: say it once here.
    const std::string missing =
        bsfilter::MissingFileList(bsfilter::LookForNeededFiles(g_bsfilterExe, g_bsfilterScript, g_iconvDll));
    if (!missing.empty()) {
        LogWrite(LOG_SITE(LOG_ERROR, "Initialize()"), "bsfilter is not available: missing: [%s].", missing.c_str());
        TheFilterStopWatch().NoteBsfilterMissing();
        return true;
    }
    if (!g_kestroProfile.GetDontCheckDbOnStart()) {
        // No input: this run starts no thread, which the loader lock held here would not let start.
        std::string status;
        const int result = ExecBsfilter(nullptr, 0, &status, "--show-db-status");
        LogWrite(LOG_SITE(LOG_INFO, "Initialize()"), "%s: status: [%d].", "ExecBsfilter()", result);
        if (result == 0) WarnOfLearningShortfall(status);
    }
    return true;
}

}  // namespace

bool IsHostVersionSupported(const char* version) {
    if (!version) return false;
    // Parts split at every "."; the first two are read as decimal numbers.
    const char* minorText = std::strchr(version, '.');
    long major = std::strtol(version, nullptr, 10);
    long minor = minorText ? std::strtol(minorText + 1, nullptr, 10) : 0;
    return major > 2 || (major == 2 && minor >= 50);
}

std::string ExtendedPath(const std::string& oldPath, const std::string& pluginFolder) {
    return oldPath + ";" + pluginFolder;
}

bool Initialize() {
    platform::SetProcessLocaleJapanese();
    g_settingsLock.emplace();
    g_bsfilterLock.emplace();

    std::string moduleFileName;
    platform::GetModuleFileNameOf(g_ownModule, moduleFileName);
    BuildPluginPaths(moduleFileName);
    BuildWorkPaths(g_host.GetDataFolder());
    // The one setting read before the settings objects: their load comes
    // after the work folder is made, and the resource module before it.
    const LanguageChoice language = ReadLanguageChoice(g_iniFile);
    const std::vector<RefusedResourceLibrary> refusedLibraries = LoadResourceModule(g_pluginFolder, language);

    if (!platform::MakeSureDirectoryPathExists(g_workFolder + "\\").ok) return false;

    LoadSettings();
    Logger::Instance().Configure(g_kestroProfile.GetLogLevel(), g_workFolder, g_logFile);
    LogWrite(LOG_SITE(LOG_DEBUG, "Initialize()"), "begin.");
    for (const RefusedResourceLibrary& refused : refusedLibraries) {
        LogWrite(LOG_SITE(LOG_ERROR, "Initialize()"),
                 "language library not used: [%s]: version: [%s], plug-in version: [%s].", refused.path.c_str(),
                 refused.version.c_str(), refused.ownVersion.c_str());
    }
    // The user asked for English in Tolvane.ini and sees Japanese: say why.
    if (language == LanguageChoice::English && g_resourceModule == g_ownModule) {
        LogWrite(LOG_SITE(LOG_ERROR, "Initialize()"),
                 "Language is English, but no English language library can be used: [%s\\1033\\Resource.dll].",
                 g_pluginFolder.c_str());
    }

    TheFilterStopWatch().StartSession();
    g_myMailAddressInfo.SetDataFolder(g_dataFolder);
    g_myMailAddressInfo.Update();

    LoadLiveLists(&*g_settingsLock);
    record::LoadFilterRecord();

    if (!ExtendPath()) return false;
    // A restore cut off part-way is undone before anything reads or makes bsfilter's files.
    RecoverCutOffRestoresAtStart(g_workFolder + "\\");
    if (!PrepareBsfilter()) return false;

    LogWrite(LOG_SITE(LOG_DEBUG, "Initialize()"), "end.");
    return true;
}

void Shutdown() {
    FreeResourceModule();
    // The settings objects and the lists outlive the lock they point at.
    SetProfileLocks(MainProfileList(), nullptr);
    SetProfileLocks(PageProfileList(), nullptr);
    g_whiteList.SetLock(nullptr);
    g_ngWordList.SetLock(nullptr);
    g_okWordList.SetLock(nullptr);
    g_settingsLock.reset();
    g_bsfilterLock.reset();
}
