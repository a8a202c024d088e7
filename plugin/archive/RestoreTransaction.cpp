/*
 * Swaps extracted files into their places so that a failure part-way can be unwound. Commit plans
 * the moves in WriteJournal, carries them out one by one in CommitItem, and calls Rollback when a
 * step fails. m_stage records how far this got, and the destructor goes by it to roll back, clear
 * the staging folder or keep it. Messages gather in m_notes and reach the log at destruction.
 */
#include "archive/RestoreTransaction.h"

#include "log/Logger.h"
#include "platform/Files.h"
#include "text/Cp932.h"

#include <set>

namespace {

/// The folders of `path` up to its last `\` that do not exist yet, outermost first.
std::vector<std::string> MissingFolders(const std::string& path) {
    std::vector<std::string> missing;
    // Steps by whole characters, since the second byte of a double-byte character can equal `\`.
    // For "C:\w\bsfilterdb\ja.db" with only the last folder absent, the result is
    // "C:\w\bsfilterdb".
    for (std::size_t pos = 0; pos < path.size(); pos += cp932::CharLength(path, pos)) {
        if (path[pos] != '\\' || pos == 0) continue;
        const std::string folder = path.substr(0, pos);
        if (!platform::GetFileState(folder).exists) missing.push_back(folder);
    }
    return missing;
}

std::string SysError(const platform::SysResult& result) { return std::to_string(result.error); }

}  // namespace

RestoreTransaction::RestoreTransaction(std::string workFolder, std::string staging, std::string archive,
                                       std::vector<RestoreItem>& items, std::string& keptFolder)
    : m_workFolder(std::move(workFolder)), m_staging(std::move(staging)), m_items(items), m_keptFolder(keptFolder) {
    m_journal.archive = std::move(archive);
}

RestoreTransaction::~RestoreTransaction() {
    try {
        // Still Committing here means that an exception left Commit part-way. If Rollback throws
        // as well, CleanUp is skipped and the journal stays for the next start.
        if (m_stage == Stage::Committing) m_stage = Rollback() ? Stage::RolledBack : Stage::RollbackFailed;
        CleanUp();
        for (const auto& [severity, text] : m_notes) {
            LogWrite(LOG_SITE(severity, "RestoreFromArchive()"), "%s", text.c_str());
        }
    } catch (...) {
        // Nothing may leave a destructor: what could not be cleaned stays in the staging folder.
    }
}

void RestoreTransaction::Note(int severity, std::string text) { m_notes.emplace_back(severity, std::move(text)); }

bool RestoreTransaction::WriteJournal() {
    // An item moves a file aside when its target is there at its turn: one
    // that was there before, or one an earlier item of the same name put there.
    std::set<std::string> placed;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const RestoreItem& item = m_items[i];
        if (item.name.isFolder) continue;
        // Items 0 and 1 with the same, so far absent, target get false and true: item 1 will move
        // item 0's file to "o1", and the undo in reverse order takes both out again.
        const bool movesAside = placed.count(item.target) > 0 || platform::FileExists(item.target);
        // The index counts folders too, to match the staged names: with a folder at 0, the first
        // file is journaled as 1.
        m_journal.items.push_back({i, item.name.AsPath(), movesAside});
        placed.insert(item.target);
    }
    const platform::SysResult written = WriteRestoreJournal(m_staging, m_journal);
    if (!written.ok) {
        Note(LOG_ERROR, "the journal cannot be written: LastError: [" + SysError(written) + "]. " + m_staging +
                            kJournalFileName);
    }
    return written.ok;
}

bool RestoreTransaction::Commit() {
    if (!WriteJournal()) return false;
    // Set only once the journal is in place. Before this no target has been touched, so after a
    // failed journal only the staging folder needs clearing.
    m_stage = Stage::Committing;
    m_madeFolders.reserve(2 * m_items.size() + 8);
    auto planned = m_journal.items.begin();
    for (const RestoreItem& item : m_items) {
        // Folders have no journal entry, so the iterator advances for files alone, which keeps the
        // two lists in step.
        const bool movesAside = !item.name.isFolder && (planned++)->movesAside;
        if (!CommitItem(item, movesAside)) {
            m_stage = Rollback() ? Stage::RolledBack : Stage::RollbackFailed;
            return false;
        }
    }
    // The marker has to come before the journal's deletion: in the other order, a stop between the
    // two would leave files aside with neither, and recovery would keep the folder instead of
    // clearing it.
    const platform::SysResult marked = WriteCommittedMarker(m_staging);
    if (!marked.ok) {
        Note(LOG_ERROR, "the committed marker cannot be written: LastError: [" + SysError(marked) + "]. " +
                            m_staging + kCommittedMarkerFileName + ": the restore is undone.");
        m_stage = Rollback() ? Stage::RolledBack : Stage::RollbackFailed;
        return false;
    }
    const std::string journal = m_staging + kJournalFileName;
    const platform::SysResult committed = platform::DeleteFileAt(journal);
    if (!committed.ok) {
        Note(LOG_ERROR, "DeleteFile(): LastError: [" + SysError(committed) + "]. " + journal +
                            ": the restore is undone.");
        m_stage = Rollback() ? Stage::RolledBack : Stage::RollbackFailed;
        return false;
    }
    m_stage = Stage::Committed;
    return true;
}

bool RestoreTransaction::CommitItem(const RestoreItem& item, bool movesAside) {
    // Taken before the folders are made, as afterwards nothing tells new ones from old. The loop
    // below runs even when the creation failed, so that folders made before the failure are
    // recorded for the rollback too.
    const std::vector<std::string> missing = MissingFolders(item.target);
    const platform::SysResult made = platform::MakeSureDirectoryPathExists(item.target);
    for (const std::string& folder : missing) {
        if (platform::GetFileState(folder).exists) m_madeFolders.push_back(folder);
    }
    if (!made.ok) {
        Note(LOG_ERROR, "MakeSureDirectoryPathExists(): LastError: [" + SysError(made) + "]. " + item.target);
        return false;
    }
    if (item.name.isFolder) return true;
    const platform::FileState state = platform::GetFileState(item.target);
    if (state.exists && !state.isRegular) {
        Note(LOG_ERROR, "not a file: " + item.target);
        return false;
    }
    // The journal says what the undo will find: a target that came or went
    // since it was written would be judged wrongly.
    if (state.exists != movesAside) {
        Note(LOG_ERROR, std::string(state.exists ? "appeared" : "gone") + " since the commit began: " + item.target);
        return false;
    }
    // With no file to move aside, this keeps its initial ok state and the staged file goes in
    // directly. If the second rename fails after the first worked, the target is missing until
    // Rollback brings it back from `aside`.
    platform::SysResult moved;
    if (movesAside) moved = platform::RenameFile(item.target, item.aside);
    if (moved.ok) moved = platform::RenameFile(item.staged, item.target);
    if (!moved.ok) {
        Note(LOG_ERROR, "MoveFile(): LastError: [" + SysError(moved) + "]. " + item.target);
        return false;
    }
    return true;
}

bool RestoreTransaction::Rollback() {
    std::vector<UndoNote> notes;
    const bool complete = UndoJournalMoves(m_workFolder, m_staging, m_journal, notes);
    for (UndoNote& note : notes) {
        if (note.severity >= LOG_ERROR) Note(note.severity, std::move(note.text));
    }
    // Backwards, so that an inner folder goes before the one that holds it. A folder that stays
    // does not make the rollback incomplete.
    for (std::size_t i = m_madeFolders.size(); i-- > 0;) platform::RemoveFolder(m_madeFolders[i]);
    return complete;
}

void RestoreTransaction::CleanUp() {
    if (m_stage == Stage::RollbackFailed) {
        // Assigned nowhere else, and CleanUp runs from the destructor, so the caller can read the
        // kept folder only once the transaction is gone.
        m_keptFolder = m_staging;
        Note(LOG_ERROR, "the rollback is incomplete: the old files are kept in " + m_staging);
        return;
    }
    // A journal that cannot be deleted keeps the whole folder: the next start
    // or restore finds the undo done and clears it.
    if (!ClearStagingFolder(m_staging) && platform::FileExists(m_staging + kJournalFileName)) {
        Note(LOG_ERROR, "the journal cannot be deleted: " + m_staging + kJournalFileName);
    }
}
