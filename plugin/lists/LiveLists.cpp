#include "lists/LiveLists.h"

#include "Locks.h"
#include "Paths.h"
#include "lists/WhiteList.h"
#include "lists/WordList.h"
#include "log/Logger.h"

namespace {

// Whether each live list holds what its file held: false after a start-up
// whose read failed, until a save reads the file. Guarded by g_settingsLock.
bool g_whiteListRead = true;
bool g_ngWordListRead = true;
bool g_okWordListRead = true;

void LogReadFailure(const char* function, const char* name, const std::string& path, unsigned long error) {
    LogWrite(LOG_SITE(LOG_ERROR, function), "%s: LastError: [%lu].", "ReadFile()", error);
    LogWrite(LOG_SITE(LOG_ERROR, function), "%s: not read: [%s].", name, path.c_str());
}

template <typename List>
bool LoadAtStartUp(List& list, const std::string& path, const char* name, CriticalSection* lock) {
    list.SetLock(nullptr);
    const platform::SysResult read = list.Load(path);
    if (!read.ok) LogReadFailure("Initialize()", name, path, read.error);
    // What a list not read gains or loses from now on is laid over its file
    // once the file can be read.
    list.NoteRemovals(!read.ok);
    LogWrite(LOG_SITE(LOG_DEBUG, "Initialize()"), "load %s.", name);
    for (const auto& entry : list.Entries()) {
        LogWrite(LOG_SITE(LOG_DEBUG, "Initialize()"), "%s: [%s].", name, KeyOf(entry).c_str());
    }
    list.SetLock(lock);
    return read.ok;
}

/// Reads the file of a list not read yet and lays the list's changes over
/// it; false, with the list untouched, while the file cannot be read.
template <typename List>
bool ReadBeforeSave(List& list, bool& read, const std::string& path, const char* name) {
    if (read) return true;
    List fromFile;
    const platform::SysResult result = fromFile.Load(path);
    if (!result.ok) {
        LogReadFailure("SaveLiveList()", name, path, result.error);
        LogWrite(LOG_SITE(LOG_ERROR, "SaveLiveList()"), "not saved over a list not read: [%s].", path.c_str());
        return false;
    }
    fromFile.TakeChanges(list);
    fromFile.SetSortColumn(list.GetSortColumn());
    fromFile.SetSortAscending(list.GetSortAscending());
    list.NoteRemovals(false);
    list = fromFile;
    read = true;
    LogWrite(LOG_SITE(LOG_INFO, "SaveLiveList()"), "%s: read: [%s].", name, path.c_str());
    return true;
}

template <typename List>
bool SaveLive(List& list, bool& read, const std::string& path, const char* name) {
    ScopedLock hold(SettingsLock());
    return ReadBeforeSave(list, read, path, name) && list.Save(path);
}

}  // namespace

void LoadLiveLists(CriticalSection* lock) {
    g_whiteListRead = LoadAtStartUp(g_whiteList, g_whiteListFile, "g_whiteList", lock);
    g_ngWordListRead = LoadAtStartUp(g_ngWordList, g_ngWordListFile, "g_ngWordList", lock);
    g_okWordListRead = LoadAtStartUp(g_okWordList, g_okWordListFile, "g_okWordList", lock);
}

bool SaveLiveWhiteList() { return SaveLive(g_whiteList, g_whiteListRead, g_whiteListFile, "g_whiteList"); }

bool SaveLiveNgWordList() { return SaveLive(g_ngWordList, g_ngWordListRead, g_ngWordListFile, "g_ngWordList"); }

bool SaveLiveOkWordList() { return SaveLive(g_okWordList, g_okWordListRead, g_okWordListFile, "g_okWordList"); }

bool IsLiveListFileUnread(const std::string& path) {
    ScopedLock hold(SettingsLock());
    return (!g_whiteListRead && path == g_whiteListFile) || (!g_ngWordListRead && path == g_ngWordListFile) ||
           (!g_okWordListRead && path == g_okWordListFile);
}
