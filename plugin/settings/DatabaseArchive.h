#pragma once

#include "settings/DatabaseBackup.h"

#include <string>
#include <vector>

// The workers of the database backup and restore. Both hold g_bsfilterLock
// for the whole of their file work, so no bsfilter run overlaps them.

/// Writes "bsfilter.conf" and every file directly in the database folder (as
/// "bsfilterdb/" and its name) into a new archive at `archivePath`. A file of
/// that name is replaced only when the new archive is complete: after a
/// failure it is as it was. `done` receives the names saved ("bsfilterdb\x").
bool BackupToArchive(const BsfilterFiles& files, const std::string& archivePath, std::vector<std::string>& done);

/// Puts every item of the archive back below the work folder under its
/// cleaned name. Every item is first extracted into a staging folder and
/// checked (size and CRC); only then are the old files moved aside and the new
/// ones moved in, and the old ones removed. After any failure the work folder
/// holds what it held before. `done` receives the item names ("bsfilterdb/x").
bool RestoreFromArchive(const BsfilterFiles& files, const std::string& archivePath, std::vector<std::string>& done);
