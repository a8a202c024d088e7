#pragma once

#include "archive/DatabaseArchiveCommands.h"

#include <string>
#include <vector>

// The database backup and restore themselves: plain calls that the operation
// page's buttons make on the user-interface thread and that return when the
// archive work is done. Both hold g_bsfilterLock for the whole of their file
// work, so no bsfilter run overlaps them. Holding it on the user-interface
// thread is acceptable: the user asked for the work and waits under the wait
// cursor; nothing on this thread asks for the lock again meanwhile (no
// message is pumped, and no other lock is taken inside it); a bsfilter run
// that holds it when the button is pressed ends within its own time bound;
// and incoming mail, which waits for it, waits only for file work that the
// restore's bounds (kRestoreMaxItems, kRestoreMaxBytes) keep finite.

/// Writes "bsfilter.conf" and every file directly in the database folder (as
/// "bsfilterdb/" and its name) into a new archive at `archivePath`. A file of
/// that name is replaced only when the new archive is complete: after a
/// failure it is as it was. `done` receives the names saved ("bsfilterdb\x").
bool BackupToArchive(const BsfilterFiles& files, const std::string& archivePath, std::vector<std::string>& done);
