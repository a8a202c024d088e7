/*
 * Fills the three live lists at start-up and saves them one at a time later. Loading runs without
 * a list lock, so no other thread may use the lists until LoadLiveLists returns.
 */
#include "lists/LiveLists.h"

#include "Locks.h"
#include "Paths.h"
#include "lists/WhiteList.h"
#include "lists/WordList.h"
#include "log/Logger.h"

namespace {

void LoadWordList(WordList& list, const std::string& path, const char* name, CriticalSection* lock) {
    list.SetLock(nullptr);
    list.Load(path);
    LogWrite(LOG_SITE(LOG_DEBUG, "Initialize()"), "load %s.", name);
    for (const WordEntry& entry : list.Entries()) {
        LogWrite(LOG_SITE(LOG_DEBUG, "Initialize()"), "%s: [%s].", name, entry.text.c_str());
    }
    // Attached only after the load and the walk over the entries, both of which run unlocked.
    list.SetLock(lock);
}

}  // namespace

void LoadLiveLists(CriticalSection* lock) {
    g_whiteList.SetLock(nullptr);
    g_whiteList.Load(g_whiteListFile);
    LogWrite(LOG_SITE(LOG_DEBUG, "Initialize()"), "load g_whiteList.");
    for (const WhiteListEntry& entry : g_whiteList.Entries()) {
        LogWrite(LOG_SITE(LOG_DEBUG, "Initialize()"), "g_whiteList: [%s].", entry.emailAddr.c_str());
    }
    g_whiteList.SetLock(lock);

    LoadWordList(g_ngWordList, g_ngWordListFile, "g_ngWordList", lock);
    LoadWordList(g_okWordList, g_okWordListFile, "g_okWordList", lock);
}

bool SaveLiveWhiteList() {
    // The settings lock comes before the list's own lock, which Save takes inside Serialize; code
    // that needs both must keep this order.
    ScopedLock hold(SettingsLock());
    return g_whiteList.Save(g_whiteListFile);
}

bool SaveLiveNgWordList() {
    ScopedLock hold(SettingsLock());
    return g_ngWordList.Save(g_ngWordListFile);
}

bool SaveLiveOkWordList() {
    ScopedLock hold(SettingsLock());
    return g_okWordList.Save(g_okWordListFile);
}
