#pragma once

#include "CallingConvention.h"
#include "Locks.h"
#include "Paths.h"
#include "config/Settings.h"
#include "host/HostInterface.h"
#include "lists/WhiteList.h"
#include "lists/WordList.h"
#include "support/Stub.h"
#include "support/TempFolder.h"

#include <cstdlib>

namespace testing_support {

inline void* TOLVANE_HOST_CALL AllocateForHost(unsigned size) { return std::malloc(size); }

/// The plug-in's live state as start-up leaves it, for threads to share: the
/// two locks made and attached, sent mail white-listed, spam not marked read,
/// bsfilter the stand-in, the files in `folder`.
inline void PrepareLivePlugin(const TempFolder& folder) {
    g_host.Alloc = &AllocateForHost;
    g_settingsLock.emplace();
    g_bsfilterLock.emplace();
    CriticalSection* lock = &*g_settingsLock;
    g_kestroProfile.SetLock(lock);
    g_ngWordProfile.SetLock(lock);
    g_okWordProfile.SetLock(lock);
    g_whiteList.SetLock(lock);
    g_ngWordList.SetLock(lock);
    g_okWordList.SetLock(lock);
    g_kestroProfile.SetAddToAddrToWhiteListOnSend(true);
    g_kestroProfile.SetSetReadToSpamMail(false);
    g_bsfilterExe = StubProgram();
    g_iconvDll = StubFolder() + "\\iconv.dll";
    g_bsfilterDb = folder.Core("bsfilterdb");
    g_bsfilterConfig = folder.Core("bsfilter.conf");
    g_whiteListFile = folder.Core("WhiteList.txt");
}

}  // namespace testing_support
