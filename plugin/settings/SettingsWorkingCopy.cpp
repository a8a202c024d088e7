/*
 * Copies the live settings, page settings and lists out before the sheet runs and writes them back
 * afterwards. Both functions hold SettingsLock() from start to end, so code that takes the lock
 * never sees a half-made copy or commit; in between the lock is free. g_settingsSheetOpen ties the
 * two together: TakeWorkingCopy sets it and CommitWorkingCopy clears it once the waiting additions
 * are merged, so a commit has to follow even when the sheet failed.
 */
#include "settings/SettingsWorkingCopy.h"

#include "AddressInfo.h"
#include "Locks.h"
#include "Paths.h"
#include "host/HostInterface.h"
#include "lists/LiveLists.h"
#include "log/Logger.h"

namespace {

template <class List, class PageSettings>
void SortAsLastShown(List& list, const PageSettings& pageSettings) {
    // Column and direction go in first, because Sort() takes no arguments and works from what the
    // list holds.
    list.SetSortColumn(pageSettings.GetSortItem());
    list.SetSortAscending(pageSettings.GetSortIsAscending());
    list.Sort();
}

// The merge's lines belong to the export that runs it.
constexpr LogSite kMergeLogSite{LOG_INFO, "DllMain.cpp", __LINE__, "BKC_OnPlugInSetup()"};

/// Moves every pending addition into g_whiteList by the automatic-add rule;
/// whether g_whiteList changed. Called holding g_settingsLock.
bool MergePendingWhiteList() {
    // In byte order of the address: the order of the keys.
    WhiteList pending = g_pendingWhiteList;
    pending.SetSortColumn(1);
    pending.SetSortAscending(true);
    pending.Sort();
    bool changed = false;
    for (const WhiteListEntry& entry : pending.Entries()) {
        // A false result means the entry left g_whiteList as it was, so it is neither logged nor a
        // reason to save the file.
        if (!g_whiteList.AddAutomatically(entry.emailAddr, entry.note)) continue;
        LogWrite(kMergeLogSite, "add or update white list: [%s].", entry.emailAddr.c_str());
        changed = true;
    }
    // Emptied under the same lock as the merge, so an addition is not merged again at the next
    // commit.
    g_pendingWhiteList.Clear();
    return changed;
}

}  // namespace

void TakeWorkingCopy(SettingsWorkingCopy& copy) {
    ScopedLock hold(SettingsLock());
    // Comes before the copies below, so that they include whatever this call reads in.
    ReadUnreadLiveLists(ReadAgain::Now);
    g_settingsSheetOpen = true;

    copy.host = &g_host;
    copy.dataFolder = g_dataFolder;
    copy.workFolder = g_workFolder;
    copy.bsfilterConfig = g_bsfilterConfig;
    copy.bsfilterDb = g_bsfilterDb;

    copy.kestroProfile = g_kestroProfile;
    copy.contextMenuProfile = g_contextMenuProfile;
    copy.execBsfilterScriptProfile = g_execBsfilterScriptProfile;
    copy.ngWordProfile = g_ngWordProfile;
    copy.okWordProfile = g_okWordProfile;
    copy.whiteListProfileEnv = g_kestroWhiteListProfileEnv;
    copy.ngWordProfileEnv = g_ngWordProfileEnv;
    copy.okWordProfileEnv = g_okWordProfileEnv;
    copy.whiteList = g_whiteList;
    copy.ngWordList = g_ngWordList;
    copy.okWordList = g_okWordList;

    SortAsLastShown(copy.whiteList, copy.whiteListProfileEnv);
    SortAsLastShown(copy.ngWordList, copy.ngWordProfileEnv);
    SortAsLastShown(copy.okWordList, copy.okWordProfileEnv);
}

std::vector<std::string> CommitWorkingCopy(const SettingsWorkingCopy& copy, int sheetResult) {
    ScopedLock hold(SettingsLock());
    // For example 1 is accepted, while 0 and -1 keep the live settings and lists.
    const bool accepted = sheetResult > 0;
    bool saveSettings = false;
    bool saveWhiteList = false;
    bool saveNgWordList = false;
    bool saveOkWordList = false;

    if (accepted) {
        saveSettings = saveWhiteList = saveNgWordList = saveOkWordList = true;
        g_kestroProfile = copy.kestroProfile;
        g_contextMenuProfile = copy.contextMenuProfile;
        g_execBsfilterScriptProfile = copy.execBsfilterScriptProfile;
        g_ngWordProfile = copy.ngWordProfile;
        g_okWordProfile = copy.okWordProfile;
        g_whiteList = copy.whiteList;
        g_ngWordList = copy.ngWordList;
        g_okWordList = copy.okWordList;
    }
    // The list pages' sort order and column widths survive Cancel.
    g_kestroWhiteListProfileEnv = copy.whiteListProfileEnv;
    g_ngWordProfileEnv = copy.ngWordProfileEnv;
    g_okWordProfileEnv = copy.okWordProfileEnv;

    // After the copy-back, so that the sheet's copy of the white list never
    // overwrites what a send added while the sheet was open.
    if (MergePendingWhiteList()) saveWhiteList = true;
    // Cleared in the same hold of the lock as the merge, so no addition can be left waiting
    // between the two.
    g_settingsSheetOpen = false;

    if (saveSettings) SaveProfiles(MainProfileList(), g_mainProfileContext);
    std::vector<std::string> unsaved;
    // The save is tried only when its flag is set, and the path is reported only when that save
    // fails. After Cancel with one merged addition, the white list is saved here and the two word
    // lists are not.
    if (saveWhiteList && !SaveLiveWhiteList()) unsaved.push_back(g_whiteListFile);
    if (saveNgWordList && !SaveLiveNgWordList()) unsaved.push_back(g_ngWordListFile);
    if (saveOkWordList && !SaveLiveOkWordList()) unsaved.push_back(g_okWordListFile);
    SaveProfiles(PageProfileList(), g_pageProfileContext);
    return unsaved;
}
