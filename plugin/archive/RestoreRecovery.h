#pragma once

#include "ui/Dialogs.h"

#include <string>
#include <vector>

// What a restore cut off part-way (the host ended, the machine stopped) left
// behind: its staging folder, and while its commit was under way, its
// journal. Start-up deals with it before anything reads bsfilter's files.

enum class RecoveryOutcome {
    Cleared,     ///< no commit was under way, or it had committed: the folder is removed
    RolledBack,  ///< a commit was under way: its moves are undone, the folder removed
    Kept,        ///< a commit was under way and a step back failed: folder and journal stay
    Unreadable,  ///< the journal cannot be read, or is damaged: nothing is touched
    AsideKept    ///< no journal and no committed marker, but files moved aside: nothing is touched
};

struct RestoreRecovery {
    RecoveryOutcome outcome = RecoveryOutcome::Cleared;
    /// The staging folder, ending with `\`.
    std::string folder;
    /// The archive the journal names (RolledBack, Kept).
    std::string archive;
};

/// Deals with every staging folder ("RestoreStaging." and a number) in the
/// work folder (ends with `\`): one with a journal is rolled back (a commit
/// left unfinished is never finished: only the journal's deletion commits),
/// one without is removed, unless it holds files moved aside and no mark of
/// a commit done (an earlier release's failed rollback). A journal that cannot be read leaves its folder
/// untouched, since it may hold the only copy of old files. Logs what it
/// finds and does; returns one entry per folder.
std::vector<RestoreRecovery> RecoverCutOffRestores(const std::string& workFolder);

/// Start-up's call: the above, keeping what the user must learn (a restore
/// undone, or one that could not be) for the next showing of the settings.
void RecoverCutOffRestoresAtStart(const std::string& workFolder);

/// Shows what start-up kept for the user, each once, in a box owned by `owner`.
void ShowRestoreRecoveryNotices(ui::Dialogs& dialogs, ui::WindowHandle owner);
