/*
 * Finds the staging folders that restores left in the work folder, undoes the moves of those whose
 * journal is still there, and holds the results until the user can be told. RecoverCutOffRestores
 * hands each folder to Recover, which decides by the journal, the committed marker and the files
 * moved aside. RecoverCutOffRestoresAtStart puts the outcomes worth telling into g_notices, and
 * ShowRestoreRecoveryNotices later empties that list into message boxes.
 */
#include "archive/RestoreRecovery.h"

#include "LoadMessage.h"
#include "archive/RestoreJournal.h"
#include "log/Logger.h"
#include "platform/Files.h"
#include "resources/ResourceIds.h"

#include <mutex>

namespace {

constexpr const char* kLogFunction = "RecoverCutOffRestores()";

// Guards g_notices, which start-up fills and the showing of notices empties.
std::mutex g_noticesLock;
std::vector<RestoreRecovery> g_notices;

// True for the prefix followed by at least one digit and nothing else: "RestoreStaging.12" passes,
// "RestoreStaging." and "RestoreStaging.1a" do not. The digits are not converted to a number, so a
// long run of them cannot overflow.
bool IsStagingFolderName(const std::string& name) {
    const std::string prefix = "RestoreStaging.";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return false;
    }
    return true;
}

// A failure is logged but not passed on, so the outcome Recover returns does not depend on it. A
// folder that stays keeps its name and is found again by the next run.
void Clear(const std::string& folder) {
    if (ClearStagingFolder(folder)) {
        LogWrite(LOG_SITE(LOG_INFO, kLogFunction), "staging folder cleared: [%s].", folder.c_str());
    } else {
        LogWrite(LOG_SITE(LOG_WARN, kLogFunction), "staging folder not cleared whole: [%s].", folder.c_str());
    }
}

RestoreRecovery Recover(const std::string& workFolder, const std::string& folder) {
    RestoreRecovery recovery;
    recovery.folder = folder;
    RestoreJournal journal;
    unsigned long error = 0;
    switch (ReadRestoreJournal(folder, journal, error)) {
        case JournalState::Missing:
            // Both checks are needed: with the marker, the files aside are leftovers of a finished
            // commit and may go; with no files aside, there is nothing old to lose.
            if (!platform::FileExists(folder + kCommittedMarkerFileName) && HoldsAsideFiles(folder)) {
                LogWrite(LOG_SITE(LOG_ERROR, kLogFunction),
                         "staging folder without a journal holds files moved aside and no mark of a commit: [%s]; "
                         "it is kept, they may be the only copy of the old files.",
                         folder.c_str());
                recovery.outcome = RecoveryOutcome::AsideKept;
                return recovery;
            }
            LogWrite(LOG_SITE(LOG_INFO, kLogFunction), "staging folder without a journal: [%s].", folder.c_str());
            Clear(folder);
            // The outcome is still the default, Cleared, so start-up makes no notice of it.
            return recovery;
        case JournalState::Unreadable:
            LogWrite(LOG_SITE(LOG_ERROR, kLogFunction),
                     "the journal of a restore cut off part-way cannot be read: LastError: [%lu]. [%s%s]; nothing "
                     "is changed.",
                     error, folder.c_str(), kJournalFileName);
            recovery.outcome = RecoveryOutcome::Unreadable;
            return recovery;
        case JournalState::Damaged:
            LogWrite(LOG_SITE(LOG_ERROR, kLogFunction),
                     "the journal of a restore cut off part-way is damaged: [%s%s]; nothing is changed.",
                     folder.c_str(), kJournalFileName);
            recovery.outcome = RecoveryOutcome::Unreadable;
            return recovery;
        case JournalState::Read:
            break;
    }
    recovery.archive = journal.archive;
    LogWrite(LOG_SITE(LOG_INFO, kLogFunction), "a restore cut off part-way: [%s], archive: [%s], files: [%u].",
             folder.c_str(), journal.archive.c_str(), static_cast<unsigned>(journal.items.size()));
    // The undo reports through notes instead of logging. They are written out before its result is
    // looked at, so the log has them for a failed undo too.
    std::vector<UndoNote> notes;
    const bool undone = UndoJournalMoves(workFolder, folder, journal, notes);
    for (const UndoNote& note : notes) LogWrite(LOG_SITE(note.severity, kLogFunction), "%s", note.text.c_str());
    if (!undone) {
        LogWrite(LOG_SITE(LOG_ERROR, kLogFunction),
                 "the restore from [%s] cannot be undone whole: the old files are kept in [%s].",
                 journal.archive.c_str(), folder.c_str());
        recovery.outcome = RecoveryOutcome::Kept;
        return recovery;
    }
    LogWrite(LOG_SITE(LOG_ERROR, kLogFunction),
             "the restore from [%s] was cut off part-way and is undone: bsfilter's files are those from before it.",
             journal.archive.c_str());
    recovery.outcome = RecoveryOutcome::RolledBack;
    // Clearing must wait for a complete undo: it deletes the journal and the files moved aside,
    // which the next try would need after a partial one.
    Clear(folder);
    return recovery;
}

}  // namespace

std::vector<RestoreRecovery> RecoverCutOffRestores(const std::string& workFolder) {
    std::vector<RestoreRecovery> recoveries;
    std::vector<platform::FolderEntry> entries;
    // A work folder that cannot be listed gives the same empty result as one without staging
    // folders.
    if (!platform::ListFolder(workFolder, entries).ok) return recoveries;
    for (const platform::FolderEntry& entry : entries) {
        if (entry.isFolder && IsStagingFolderName(entry.name)) {
            recoveries.push_back(Recover(workFolder, workFolder + entry.name + "\\"));
        }
    }
    return recoveries;
}

void RecoverCutOffRestoresAtStart(const std::string& workFolder) {
    std::vector<RestoreRecovery> recoveries = RecoverCutOffRestores(workFolder);
    // Taken after the file work is done, so the lock is held just while the results are stored.
    std::lock_guard<std::mutex> lock(g_noticesLock);
    for (RestoreRecovery& recovery : recoveries) {
        if (recovery.outcome != RecoveryOutcome::Cleared) g_notices.push_back(std::move(recovery));
    }
}

void ShowRestoreRecoveryNotices(ui::Dialogs& dialogs, ui::WindowHandle owner) {
    std::vector<RestoreRecovery> notices;
    {
        std::lock_guard<std::mutex> lock(g_noticesLock);
        // Swapping empties the shared list before the first box opens, so a second call while a
        // box is up repeats nothing, and the lock is not held while the user reads.
        notices.swap(g_notices);
    }
    const std::string caption = LoadMessage(IDS_RESTORE_RECOVERY_CAPTION);
    for (const RestoreRecovery& notice : notices) {
        switch (notice.outcome) {
            case RecoveryOutcome::RolledBack:
                dialogs.ShowMessageBox(owner, LoadMessage(IDS_RESTORE_UNDONE_AT_START, notice.archive.c_str()),
                                       caption, ui::Icon::Warning, ui::Buttons::Ok);
                break;
            case RecoveryOutcome::Kept:
                dialogs.ShowMessageBox(
                    owner, LoadMessage(IDS_RESTORE_NOT_UNDONE_AT_START, notice.archive.c_str(), notice.folder.c_str()),
                    caption, ui::Icon::Error, ui::Buttons::Ok);
                break;
            case RecoveryOutcome::Unreadable:
                dialogs.ShowMessageBox(owner, LoadMessage(IDS_RESTORE_JOURNAL_UNREADABLE, notice.folder.c_str()),
                                       caption, ui::Icon::Error, ui::Buttons::Ok);
                break;
            case RecoveryOutcome::AsideKept:
                dialogs.ShowMessageBox(owner, LoadMessage(IDS_RESTORE_ASIDE_FILES_KEPT, notice.folder.c_str()),
                                       caption, ui::Icon::Warning, ui::Buttons::Ok);
                break;
            case RecoveryOutcome::Cleared:
                break;
        }
    }
}
