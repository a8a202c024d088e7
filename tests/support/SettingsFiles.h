#pragma once

#include "Paths.h"
#include "config/Settings.h"
#include "support/TempFolder.h"

namespace testing_support {

/// Points the path table's settings file, page settings file and three list
/// files into `folder` ("Tolvane.ini", "TolvaneEnv.ini", "WhiteList.txt",
/// "NgWordList.txt", "OkWordList.txt"), and the profiles' reading and
/// writing to the two settings files.
inline void UseSettingsFilesIn(const TempFolder& folder) {
    g_iniFile = folder.Core("Tolvane.ini");
    g_envIniFile = folder.Core("TolvaneEnv.ini");
    g_whiteListFile = folder.Core("WhiteList.txt");
    g_ngWordListFile = folder.Core("NgWordList.txt");
    g_okWordListFile = folder.Core("OkWordList.txt");
    g_mainProfileContext.path = g_iniFile;
    g_pageProfileContext.path = g_envIniFile;
}

}  // namespace testing_support
