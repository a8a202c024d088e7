#pragma once

#include "archive/RestoreJournal.h"
#include "archive/ZipEntryName.h"

#include <string>
#include <utility>
#include <vector>

// How it works: every item is first extracted into a staging folder of its
// own inside the work folder, as "n" and the item's index. Only when all of
// them are there does the commit begin: it writes its journal into the
// staging folder (RestoreJournal.h), then, item by item, moves an existing
// target aside into the staging folder ("o" and the index) and the staged
// file in, and deletes the journal, which is the commit. A failed step moves
// everything back in reverse order, so that two items of one name (the last
// wins) unwind as well; a process that ends part-way leaves the journal, and
// the next start or restore does the same from it.
//
// The transaction owns the clean-up, and runs it from its destructor whatever
// ended the restore, an exception too: an unfinished commit is rolled back,
// and the staging folder removed. A moved-aside file is deleted only after the
// commit succeeded; when a step back fails, the staging folder stays with the
// journal and the old files in it, and `keptFolder` names it. The log lines
// of the commit and the rollback are written only then, when the outcome is
// final.

struct RestoreItem {
    zipname::RelativeName name;
    std::string target;
    std::string staged;
    std::string aside;
};

class RestoreTransaction {
public:
    /// `items` (with their staged and aside paths below `staging`, their
    /// targets below `workFolder`) and `keptFolder` must outlive the
    /// transaction. `archive` is named in the journal.
    RestoreTransaction(std::string workFolder, std::string staging, std::string archive, std::vector<RestoreItem>& items,
                       std::string& keptFolder);
    ~RestoreTransaction();
    RestoreTransaction(const RestoreTransaction&) = delete;
    RestoreTransaction& operator=(const RestoreTransaction&) = delete;

    /// Moves every staged item into place. False after a failed step, when
    /// everything is moved back as far as it can be.
    bool Commit();

private:
    enum class Stage { Staged, Committing, Committed, RolledBack, RollbackFailed };

    bool WriteJournal();
    bool CommitItem(const RestoreItem& item, bool movesAside);
    bool Rollback();
    void CleanUp();
    void Note(int severity, std::string text);

    std::string m_workFolder;
    std::string m_staging;
    std::vector<RestoreItem>& m_items;
    std::string& m_keptFolder;
    RestoreJournal m_journal;
    Stage m_stage = Stage::Staged;
    std::vector<std::string> m_madeFolders;
    std::vector<std::pair<int, std::string>> m_notes;
};
