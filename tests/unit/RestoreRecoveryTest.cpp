// What a restore cut off part-way leaves, and what start-up and the next
// restore make of it: a journal that cannot be trusted, a stale one, an undo
// whose step back fails, and what the user is told.
#include "LoadMessage.h"
#include "ResourceModule.h"
#include "archive/RestoreFromArchive.h"
#include "archive/RestoreJournal.h"
#include "archive/RestoreRecovery.h"
#include "platform/FileFaults.h"
#include "platform/Module.h"
#include "resources/ResourceIds.h"
#include "support/GlobalScopes.h"
#include "support/TempFolder.h"
#include "support/ZipBuilder.h"
#include "ui/ScriptedUserInterface.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

/// A work folder with bsfilter's files and a staging folder as a commit left them.
class RestoreRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_ownModule = g_resourceModule = platform::MainProgramModule();
        files = {folder.Core() + "\\", folder.Core("bsfilter.conf"), folder.Core("bsfilterdb")};
        fs::create_directories(folder.Native() / "bsfilterdb");
        fs::create_directories(folder.Native() / "RestoreStaging.0");
        folder.Write("bsfilterdb/ja.db", "old ja");
        staging = folder.Core("RestoreStaging.0") + "\\";
    }
    void TearDown() override {
        platform::detail::SetRenameHookForTests(nullptr);
        ui::ScriptedUserInterface drain{{}};
        ShowRestoreRecoveryNotices(drain, nullptr);
    }

    /// Every file below the folder with its content; folders end with "/".
    std::map<std::string, std::string> Everything() const {
        std::map<std::string, std::string> found;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.Native())) {
            const std::string name = fs::relative(entry.path(), folder.Native()).generic_string();
            found[entry.is_directory() ? name + "/" : name] = entry.is_directory() ? "" : folder.Read(name);
        }
        return found;
    }

    /// bsfilter.conf moved aside and the archive's in; ja.db not reached yet.
    void LayOutCommitAfterTheFirstItem() const {
        RestoreJournal journal;
        journal.archive = "monday.zip";
        journal.items = {{0, "bsfilter.conf", true}, {1, "bsfilterdb\\ja.db", true}};
        folder.Write("RestoreStaging.0/RestoreJournal.txt", FormatRestoreJournal(journal));
        folder.Write("RestoreStaging.0/o0", "homedir old\n");
        folder.Write("bsfilter.conf", "homedir monday\n");
        folder.Write("RestoreStaging.0/n1", "monday ja");
    }

    std::vector<ui::MessageBoxRecord> Notices() const {
        ui::ScriptedUserInterface script{{ui::Answer::Ok, ui::Answer::Ok}};
        ShowRestoreRecoveryNotices(script, nullptr);
        return script.MessageBoxes();
    }

    TempFolder folder;
    BsfilterFiles files;
    std::string staging;
    testing_support::ModuleScope modules;
};

TEST_F(RestoreRecoveryTest, AJournalThatCannotBeTrustedLeavesEverythingAsItIs) {
    RestoreJournal journal;
    journal.archive = "monday.zip";
    journal.items = {{0, "bsfilter.conf", true}};
    const std::string text = FormatRestoreJournal(journal);
    folder.Write("RestoreStaging.0/RestoreJournal.txt", text.substr(0, text.size() - 3));
    folder.Write("RestoreStaging.0/o0", "homedir old\n");
    folder.Write("RestoreStaging.0/n0", "homedir monday\n");
    const auto before = Everything();

    RecoverCutOffRestoresAtStart(files.workFolder);
    EXPECT_EQ(Everything(), before);
    const std::vector<ui::MessageBoxRecord> told = Notices();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text, LoadMessage(IDS_RESTORE_JOURNAL_UNREADABLE, staging.c_str()));
    EXPECT_EQ(told[0].caption, LoadMessage(IDS_RESTORE_RECOVERY_CAPTION));
    EXPECT_EQ(told[0].icon, ui::Icon::Error);
    EXPECT_TRUE(Notices().empty());

    // Nor does a restore go on over it.
    folder.Write("a.zip", testing_support::BuildZip({{"bsfilter.conf", "homedir tuesday\n"}}));
    RestoreResult result;
    EXPECT_FALSE(RestoreFromArchive(files, folder.Core("a.zip"), result));
    EXPECT_EQ(result.failure, RestoreFailure::RollbackIncomplete);
    EXPECT_EQ(result.keptFolder, staging);
    auto after = Everything();
    after.erase("a.zip");
    EXPECT_EQ(after, before);
}

TEST_F(RestoreRecoveryTest, AStaleJournalWithoutItsCommitIsCleared) {
    // Ended while the journal was being written: only its temporary file.
    folder.Write("RestoreStaging.0/RestoreJournal.tmp", "Tolvane restore journal 1\r\narch");
    folder.Write("RestoreStaging.0/n0", "homedir monday\n");
    folder.Write("bsfilter.conf", "homedir old\n");
    auto expected = Everything();
    expected.erase("RestoreStaging.0/");
    expected.erase("RestoreStaging.0/RestoreJournal.tmp");
    expected.erase("RestoreStaging.0/n0");

    const std::vector<RestoreRecovery> found = RecoverCutOffRestores(files.workFolder);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].outcome, RecoveryOutcome::Cleared);
    EXPECT_EQ(Everything(), expected);
}

// A step back that fails (a scanner holding the file): the journal stays, a
// new restore is refused, and the next try finishes the undo.
unsigned long RefuseTakingBack(const std::string& from, const std::string& to) {
    return from.size() >= 13 && from.compare(from.size() - 13, 13, "bsfilter.conf") == 0 && to.back() == '0' ? 32
                                                                                                            : 0;
}

TEST_F(RestoreRecoveryTest, AnUndoThatFailsIsTriedAgainBeforeTheNextRestore) {
    LayOutCommitAfterTheFirstItem();
    platform::detail::SetRenameHookForTests(RefuseTakingBack);
    RecoverCutOffRestoresAtStart(files.workFolder);
    EXPECT_EQ(folder.Read("bsfilter.conf"), "homedir monday\n");
    EXPECT_TRUE(fs::exists(folder.Native() / "RestoreStaging.0" / "RestoreJournal.txt"));
    const std::vector<ui::MessageBoxRecord> told = Notices();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text, LoadMessage(IDS_RESTORE_NOT_UNDONE_AT_START, "monday.zip", staging.c_str()));

    folder.Write("a.zip", testing_support::BuildZip({{"bsfilter.conf", "homedir tuesday\n"}}));
    RestoreResult result;
    EXPECT_FALSE(RestoreFromArchive(files, folder.Core("a.zip"), result));
    EXPECT_EQ(result.failure, RestoreFailure::RollbackIncomplete);
    EXPECT_EQ(result.keptFolder, staging);
    EXPECT_EQ(folder.Read("bsfilter.conf"), "homedir monday\n");

    platform::detail::SetRenameHookForTests(nullptr);
    ASSERT_TRUE(RestoreFromArchive(files, folder.Core("a.zip"), result));
    EXPECT_EQ(folder.Read("bsfilter.conf"), "homedir tuesday\n");
    EXPECT_EQ(folder.Read("bsfilterdb/ja.db"), "old ja");
    EXPECT_FALSE(fs::exists(folder.Native() / "RestoreStaging.0"));
}

TEST_F(RestoreRecoveryTest, AnUndoneRestoreIsToldOnce) {
    LayOutCommitAfterTheFirstItem();
    RecoverCutOffRestoresAtStart(files.workFolder);
    EXPECT_EQ(folder.Read("bsfilter.conf"), "homedir old\n");
    EXPECT_EQ(folder.Read("bsfilterdb/ja.db"), "old ja");
    EXPECT_FALSE(fs::exists(folder.Native() / "RestoreStaging.0"));
    const std::vector<ui::MessageBoxRecord> told = Notices();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text, LoadMessage(IDS_RESTORE_UNDONE_AT_START, "monday.zip"));
    EXPECT_EQ(told[0].icon, ui::Icon::Warning);
    EXPECT_TRUE(Notices().empty());
}

// An earlier release kept a failed rollback's files moved aside in a staging
// folder with no journal and told the user to put them back by hand; a
// committed restore's leftover carries the mark of its commit.
TEST_F(RestoreRecoveryTest, FilesMovedAsideWithoutAMarkOfTheCommitAreKept) {
    folder.Write("RestoreStaging.0/o0", "homedir old\n");
    folder.Write("RestoreStaging.0/o1", "old ja");
    folder.Write("RestoreStaging.0/n1", "monday ja");
    folder.Write("bsfilter.conf", "homedir monday\n");
    const auto before = Everything();

    RecoverCutOffRestoresAtStart(files.workFolder);
    EXPECT_EQ(Everything(), before);
    const std::vector<ui::MessageBoxRecord> told = Notices();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text, LoadMessage(IDS_RESTORE_ASIDE_FILES_KEPT, staging.c_str()));

    // A new restore goes on beside it and leaves it alone.
    folder.Write("a.zip", testing_support::BuildZip({{"bsfilter.conf", "homedir tuesday\n"}}));
    RestoreResult result;
    ASSERT_TRUE(RestoreFromArchive(files, folder.Core("a.zip"), result));
    EXPECT_EQ(folder.Read("bsfilter.conf"), "homedir tuesday\n");
    EXPECT_EQ(folder.Read("RestoreStaging.0/o0"), "homedir old\n");
    EXPECT_EQ(folder.Read("RestoreStaging.0/o1"), "old ja");

    // Once the commit's mark is there, the same files are a leftover to clear.
    folder.Write(std::string("RestoreStaging.0/") + kCommittedMarkerFileName, "");
    const std::vector<RestoreRecovery> found = RecoverCutOffRestores(files.workFolder);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].outcome, RecoveryOutcome::Cleared);
    EXPECT_FALSE(fs::exists(folder.Native() / "RestoreStaging.0"));
    EXPECT_EQ(folder.Read("bsfilter.conf"), "homedir tuesday\n");
}

}  // namespace
