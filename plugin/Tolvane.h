#pragma once

#include "ScopedLock.h"
#include "platform/Module.h"

#include <optional>
#include <string>

// Process-wide state fixed at start-up.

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

/// Guards every settings object and every list; re-entrant.
extern std::optional<CriticalSection> g_settingsLock;
/// Serialises the runs of bsfilter and the database backup and restore.
extern std::optional<CriticalSection> g_bsfilterLock;

/// The module the plug-in's own resources are in, and the module that
/// user-interface resources are looked up in first (a language resource
/// library, or the own module).
extern platform::ModuleHandle g_ownModule;
extern platform::ModuleHandle g_resourceModule;

/// The pending-action state of the incoming-mail judgement.
extern int g_action;

/// True when the host's version text names 2.50 or later.
bool IsHostVersionSupported(const char* version);

/// Start-up: fixes the path table, reads the settings and lists, extends
/// "PATH" and prepares bsfilter's files. False refuses the load.
bool Initialize();

/// Releases what start-up made: the resource library and the two locks.
void Shutdown();

/// "PATH" extended with the plug-in folder: the old value, ";" and the folder.
/// The old value is kept whole, however long, so the result always ends with
/// the folder.
std::string ExtendedPath(const std::string& oldPath, const std::string& pluginFolder);
