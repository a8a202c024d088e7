/*
 * Works out the location of each file the plug-in uses and keeps it in global strings. One
 * function starts from the plug-in's own file name, the other from the host's data folder; they do
 * not depend on each other, but both must run before the paths are read. Within each, the folders
 * are set first because the file paths are built on them.
 */
#include "Paths.h"

#include "text/Cp932.h"

#include <cstdio>

std::string g_pluginFolder;
std::string g_bsfilterExe;
std::string g_bsfilterScript;
std::string g_iconvDll;
std::string g_dataFolder;
std::string g_workFolder;
std::string g_iniFile;
std::string g_envIniFile;
std::string g_bsfilterConfig;
std::string g_bsfilterDb;
std::string g_logFile;
std::string g_whiteListFile;
std::string g_ngWordListFile;
std::string g_okWordListFile;

namespace {

// Cuts by bytes, so a longer path loses its end without any error being reported.
std::string PathEntry(const std::string& text) { return text.substr(0, kMaxPathBytes); }

}  // namespace

void BuildPluginPaths(const std::string& moduleFileName) {
    // Searched by character, as a double-byte character may end in the backslash byte. For
    // "C:\Host\Add\T.dll" the folder is "C:\Host\Add" and g_pluginFolder becomes
    // "C:\Host\Add\Tolvane".
    std::size_t lastSeparator = cp932::FindLastChar(moduleFileName, '\\');
    std::string folder = lastSeparator == std::string::npos ? std::string() : moduleFileName.substr(0, lastSeparator);
    g_pluginFolder = PathEntry(folder + "\\Tolvane");
    g_bsfilterExe = PathEntry(g_pluginFolder + "\\bsfilter.exe");
    g_bsfilterScript = PathEntry(g_pluginFolder + "\\bsfilter");
    g_iconvDll = PathEntry(g_pluginFolder + "\\iconv.dll");
}

void BuildWorkPaths(const char* dataFolder) {
    std::string folder = dataFolder ? dataFolder : "";
    if (!cp932::EndsWithChar(folder, '\\')) folder += '\\';
    g_dataFolder = PathEntry(folder);
    g_workFolder = PathEntry(g_dataFolder + "PlugIns\\Tolvane");
    g_iniFile = PathEntry(g_workFolder + "\\Tolvane.ini");
    g_envIniFile = PathEntry(g_workFolder + "\\TolvaneEnv.ini");
    g_bsfilterConfig = PathEntry(g_workFolder + "\\bsfilter.conf");
    g_bsfilterDb = PathEntry(g_workFolder + "\\bsfilterdb");
    char logFile[1040];
    // The buffer of 1040 bytes holds 1039 and the zero, the same limit as PathEntry.
    std::snprintf(logFile, sizeof logFile, "%s\\%s.%s", g_workFolder.c_str(), "Tolvane", "log");
    g_logFile = logFile;
    g_whiteListFile = PathEntry(g_workFolder + "\\WhiteList.txt");
    g_ngWordListFile = PathEntry(g_workFolder + "\\NgWordList.txt");
    g_okWordListFile = PathEntry(g_workFolder + "\\OkWordList.txt");
}
