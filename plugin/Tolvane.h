#pragma once

#include <string>

// Start-up and shut-down of the plug-in. The state start-up fixes lives in
// Paths.h (the path table), Locks.h (the two locks) and ResourceModule.h.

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
