#pragma once

#include "ScopedLock.h"
#include "config/Settings.h"
#include "lists/WhiteList.h"
#include "lists/WordList.h"

#include <string>
#include <vector>

struct HostInterface;

/// What the settings sheet edits: copies of every settings object, page
/// setting and list, taken when the sheet opens and written back when it
/// closes. Only the thread that runs the sheet touches it, so nothing in it
/// has a lock attached.
struct SettingsWorkingCopy {
    const HostInterface* host = nullptr;
    std::string dataFolder;  ///< ends with `\`
    std::string workFolder;
    std::string bsfilterConfig;
    std::string bsfilterDb;

    KestroProfile kestroProfile;
    ContextMenuProfile contextMenuProfile;
    ExecBsfilterScriptProfile execBsfilterScriptProfile;
    NgWordProfile ngWordProfile;
    OkWordProfile okWordProfile;

    KestroWhiteListProfileEnv whiteListProfileEnv;
    WhiteList whiteList;
    NgWordProfileEnv ngWordProfileEnv;
    WordList ngWordList;
    OkWordProfileEnv okWordProfileEnv;
    WordList okWordList;
};

/// Fills `copy` from the live settings, page settings and lists and the path
/// table, and sorts each copied list by its page's sort column and direction,
/// so that the pages open in the order the user chose last. Sets
/// g_settingsSheetOpen: from here until the commit, recipients white-listed by
/// a send wait in g_pendingWhiteList.
void TakeWorkingCopy(SettingsWorkingCopy& copy);

/// Writes the sheet's outcome back. With `sheetResult` positive (OK) the
/// settings and lists of the copy replace the live ones; whatever the result
/// the page settings are copied back and the additions that waited in
/// g_pendingWhiteList are merged into g_whiteList (each logged). Then the
/// files are saved: after OK the main settings and the three lists; the list
/// white list also when the merge changed it; the page settings always.
/// Clears g_settingsSheetOpen. The list files that could not be saved, in
/// the order white list, NG words, OK words; the live lists keep the change.
std::vector<std::string> CommitWorkingCopy(const SettingsWorkingCopy& copy, int sheetResult);
