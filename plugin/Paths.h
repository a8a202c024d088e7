#pragma once

#include <cstddef>
#include <string>

// The path table: where the plug-in's files are. Start-up fills it once;
// afterwards it is only read.

/// Every entry of the path table is at most this long; a longer text is cut.
constexpr std::size_t kMaxPathBytes = 1039;

extern std::string g_pluginFolder;
extern std::string g_bsfilterExe;
extern std::string g_bsfilterScript;
extern std::string g_iconvDll;
extern std::string g_dataFolder;
extern std::string g_workFolder;
extern std::string g_iniFile;
extern std::string g_envIniFile;
extern std::string g_bsfilterConfig;
extern std::string g_bsfilterDb;
extern std::string g_logFile;
extern std::string g_whiteListFile;
extern std::string g_ngWordListFile;
extern std::string g_okWordListFile;

/// The folder "Tolvane" beside the plug-in file, and bsfilter's files in it.
void BuildPluginPaths(const std::string& moduleFileName);

/// The work folder below the host's data folder, and the files in it.
void BuildWorkPaths(const char* dataFolder);
