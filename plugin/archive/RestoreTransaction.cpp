/*
 * Moves staged files to their targets one item at a time and undoes the moves when one fails.
 * CommitItem records on each item which of its two renames happened. Rollback reads these flags in
 * reverse order, and CleanUp decides by them and by m_stage which files to delete. The destructor
 * rolls back a commit that an exception cut short, cleans up, and only then writes the collected
 * notes to the log.
 */
#include "archive/RestoreTransaction.h"

#include "log/Logger.h"
#include "platform/Files.h"
#include "text/Cp932.h"

namespace {

/// The folders of `path` up to its last `\` that do not exist yet, outermost first.
std::vector<std::string> MissingFolders(const std::string& path) {
    std::vector<std::string> missing;
    // Steps by whole characters, because the second byte of a code page 932 character can equal
    // `\`. For `D\a\b.txt` the folders tested are `D` and `D\a`.
    for (std::size_t pos = 0; pos < path.size(); pos += cp932::CharLength(path, pos)) {
        if (path[pos] != '\\' || pos == 0) continue;
        const std::string folder = path.substr(0, pos);
        if (!platform::GetFileState(folder).exists) missing.push_back(folder);
    }
    return missing;
}

}  // namespace

RestoreTransaction::RestoreTransaction(std::string staging, std::vector<RestoreItem>& items, std::string& keptFolder)
    : m_staging(std::move(staging)), m_items(items), m_keptFolder(keptFolder) {}

RestoreTransaction::~RestoreTransaction() {
    try {
        // Both returns of Commit set another stage, so Committing here means an exception ended
        // it. If that came out of Rollback, a second run is possible because steps already undone
        // have cleared their flags.
        if (m_stage == Stage::Committing) m_stage = Rollback() ? Stage::RolledBack : Stage::RollbackFailed;
        CleanUp();
        for (const auto& [severity, text] : m_notes) {
            // The text is passed as an argument, not as the format, since a path may hold a `%`.
            LogWrite(LOG_SITE(severity, "RestoreFromArchive()"), "%s", text.c_str());
        }
    } catch (...) {
        // Nothing may leave a destructor: what could not be cleaned stays in the staging folder.
    }
}

void RestoreTransaction::Note(int severity, std::string text) { m_notes.emplace_back(severity, std::move(text)); }

bool RestoreTransaction::Commit() {
    m_stage = Stage::Committing;
    m_madeFolders.reserve(2 * m_items.size() + 8);
    for (RestoreItem& item : m_items) {
        // Counted before the item is worked on, so that Rollback also covers one that stopped
        // between its two renames.
        ++m_reached;
        bool ok = true;
        CommitItem(item, ok);
        if (!ok) {
            m_stage = Rollback() ? Stage::RolledBack : Stage::RollbackFailed;
            return false;
        }
    }
    m_stage = Stage::Committed;
    return true;
}

void RestoreTransaction::CommitItem(RestoreItem& item, bool& ok) {
    // Listed before the folders are made; afterwards they could not be told from those that were
    // there already.
    const std::vector<std::string> missing = MissingFolders(item.target);
    const platform::SysResult made = platform::MakeSureDirectoryPathExists(item.target);
    for (const std::string& folder : missing) {
        // Runs even when the call failed, as it may have made some of the folders.
        if (platform::GetFileState(folder).exists) m_madeFolders.push_back(folder);
    }
    if (!made.ok) {
        Note(LOG_ERROR,
             "MakeSureDirectoryPathExists(): LastError: [" + std::to_string(made.error) + "]. " + item.target);
        ok = false;
        return;
    }
    if (item.name.isFolder) return;
    const platform::FileState state = platform::GetFileState(item.target);
    if (state.exists && !state.isRegular) {
        Note(LOG_ERROR, "not a file: " + item.target);
        ok = false;
        return;
    }
    platform::SysResult moved;
    if (state.exists) {
        moved = platform::RenameFile(item.target, item.aside);
        item.movedAside = moved.ok;
    }
    // Without an old file `moved` is still as constructed, so this step relies on a default
    // SysResult counting as ok.
    if (moved.ok) {
        moved = platform::RenameFile(item.staged, item.target);
        item.placed = moved.ok;
    }
    if (!moved.ok) {
        Note(LOG_ERROR, "MoveFile(): LastError: [" + std::to_string(moved.error) + "]. " + item.target);
        ok = false;
    }
}

bool RestoreTransaction::Rollback() {
    bool complete = true;
    // Say items 0 and 1 share a target: item 1 moved item 0's new file aside, so undoing item 1
    // first puts that file back, and undoing item 0 then brings back the original.
    for (std::size_t i = m_reached; i-- > 0;) {
        RestoreItem& item = m_items[i];
        if (item.placed) {
            const platform::SysResult back = platform::RenameFile(item.target, item.staged);
            if (!back.ok) {
                Note(LOG_ERROR, "MoveFile(): LastError: [" + std::to_string(back.error) + "]. " + item.target +
                                    " stays restored.");
                complete = false;
                // The new file still occupies the target, so the old one is not moved onto it. Its
                // movedAside flag stays set.
                continue;
            }
            item.placed = false;
        }
        if (item.movedAside) {
            const platform::SysResult back = platform::RenameFile(item.aside, item.target);
            // Only a file verified back in its place stops being ours to keep.
            if (back.ok && platform::FileExists(item.target) && !platform::FileExists(item.aside)) {
                item.movedAside = false;
            } else {
                Note(LOG_ERROR, "MoveFile(): LastError: [" + std::to_string(back.error) + "]. " + item.target +
                                    " was not put back; the old file is " + item.aside);
                complete = false;
            }
        }
    }
    // The folders were recorded outermost first, so going backwards removes inner ones before
    // those that hold them. A folder that stays does not make the rollback incomplete.
    for (std::size_t i = m_madeFolders.size(); i-- > 0;) platform::RemoveFolder(m_madeFolders[i]);
    return complete;
}

void RestoreTransaction::CleanUp() {
    for (RestoreItem& item : m_items) {
        if (!item.placed && !item.staged.empty()) platform::DeleteFileAt(item.staged);
        if (item.movedAside && m_stage == Stage::Committed && platform::DeleteFileAt(item.aside).ok) {
            item.movedAside = false;
        }
    }
    if (m_stage == Stage::RollbackFailed) {
        m_keptFolder = m_staging;
        Note(LOG_ERROR, "the rollback is incomplete: the old files are kept in " + m_staging);
        // Returns before the staging folder is removed, because it holds the old files that could
        // not go back.
        return;
    }
    platform::RemoveFolder(m_staging);
}
