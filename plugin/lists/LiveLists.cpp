#include "lists/LiveLists.h"

#include "AddressInfo.h"
#include "Locks.h"
#include "Paths.h"
#include "lists/WhiteList.h"
#include "lists/WordList.h"
#include "log/Logger.h"
#include "platform/Clock.h"

#include <cstdint>
#include <optional>

namespace {

// Whether a live list holds what its file held, and when a list not read
// was last tried again (never yet: the first use after start-up tries at
// once). Guarded by g_settingsLock.
struct ReadState {
    bool read = true;
    std::optional<std::uint64_t> lastTryMs;
};

ReadState g_whiteListState;
ReadState g_ngWordListState;
ReadState g_okWordListState;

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
/// `changedFile` tells whether the list now differs from the file. Called
/// holding g_settingsLock.
template <typename List>
bool ReadListFile(List& list, ReadState& state, const std::string& path, const char* name, const char* function,
              bool& changedFile) {
    changedFile = false;
    if (state.read) return true;
    state.lastTryMs = platform::MonotonicMs();
    List fromFile;
    const platform::SysResult result = fromFile.Load(path);
    if (!result.ok) {
        LogReadFailure(function, name, path, result.error);
        return false;
    }
    const std::string asRead = fromFile.Serialize();
    fromFile.TakeChanges(list);
    fromFile.SetSortColumn(list.GetSortColumn());
    fromFile.SetSortAscending(list.GetSortAscending());
    changedFile = fromFile.Serialize() != asRead;
    list.NoteRemovals(false);
    list = fromFile;
    state.read = true;
    LogWrite(LOG_SITE(LOG_INFO, function), "%s: read: [%s].", name, path.c_str());
    return true;
}

template <typename List>
void ReadAgainNow(List& list, ReadState& state, const std::string& path, const char* name, ReadAgain when) {
    if (state.read) return;
    if (when == ReadAgain::Spaced && state.lastTryMs && platform::MonotonicMs() - *state.lastTryMs < kFilterRetryMs) {
        return;
    }
    bool changedFile = false;
    if (ReadListFile(list, state, path, name, "ReadUnreadLiveLists()", changedFile) && changedFile) list.Save(path);
}

template <typename List>
bool SaveLive(List& list, ReadState& state, const std::string& path, const char* name) {
    ScopedLock hold(SettingsLock());
    bool changedFile = false;
    if (!ReadListFile(list, state, path, name, "SaveLiveList()", changedFile)) {
        LogWrite(LOG_SITE(LOG_ERROR, "SaveLiveList()"), "not saved over a list not read: [%s].", path.c_str());
        return false;
    }
    return list.Save(path);
}

}  // namespace

void LoadLiveLists(CriticalSection* lock) {
    g_whiteListState = {LoadAtStartUp(g_whiteList, g_whiteListFile, "g_whiteList", lock), std::nullopt};
    g_ngWordListState = {LoadAtStartUp(g_ngWordList, g_ngWordListFile, "g_ngWordList", lock), std::nullopt};
    g_okWordListState = {LoadAtStartUp(g_okWordList, g_okWordListFile, "g_okWordList", lock), std::nullopt};
}

void ReadUnreadLiveLists(ReadAgain when) {
    ScopedLock hold(SettingsLock());
    if (g_settingsSheetOpen) return;
    ReadAgainNow(g_whiteList, g_whiteListState, g_whiteListFile, "g_whiteList", when);
    ReadAgainNow(g_ngWordList, g_ngWordListState, g_ngWordListFile, "g_ngWordList", when);
    ReadAgainNow(g_okWordList, g_okWordListState, g_okWordListFile, "g_okWordList", when);
}

bool SaveLiveWhiteList() { return SaveLive(g_whiteList, g_whiteListState, g_whiteListFile, "g_whiteList"); }

bool SaveLiveNgWordList() { return SaveLive(g_ngWordList, g_ngWordListState, g_ngWordListFile, "g_ngWordList"); }

bool SaveLiveOkWordList() { return SaveLive(g_okWordList, g_okWordListState, g_okWordListFile, "g_okWordList"); }

bool IsLiveListFileUnread(const std::string& path) {
    ScopedLock hold(SettingsLock());
    return (!g_whiteListState.read && path == g_whiteListFile) ||
           (!g_ngWordListState.read && path == g_ngWordListFile) ||
           (!g_okWordListState.read && path == g_okWordListFile);
}
