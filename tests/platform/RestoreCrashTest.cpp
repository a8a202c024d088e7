// A restore ended part-way as a crash ends it: a child process (this program
// again) restores an archive and is ended before its Nth file step (a rename,
// a replacement or a deletion) for every N in turn; then what start-up runs
// sees to the folder. bsfilter's files must then be those from before the
// restore or those of the archive, byte for byte, and no staging folder stays.
// Natively the database is made by Debian's bsfilter too.

#include "Paths.h"
#include "archive/BackupToArchive.h"
#include "archive/RestoreFromArchive.h"
#include "archive/RestoreRecovery.h"
#include "bsfilter/Bsfilter.h"
#include "config/Settings.h"
#include "platform/ChildProcess.h"
#include "platform/Environment.h"
#include "platform/FileFaults.h"

#include "support/DebianBsfilter.h"
#include "support/Stub.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

/// bsfilter's files of a work folder: "bsfilter.conf" and "bsfilterdb/NAME", with their bytes.
using Files = std::map<std::string, std::string>;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

constexpr const char* kWorkVariable = "TOLVANE_TEST_CRASH_WORK";
constexpr const char* kArchiveVariable = "TOLVANE_TEST_CRASH_ARCHIVE";
constexpr const char* kStepsVariable = "TOLVANE_TEST_CRASH_STEPS";

class RestoreCrash : public ::testing::Test {
protected:
    void SetUp() override {
        files = {folder.Core() + "\\", folder.Core("bsfilter.conf"), folder.Core("bsfilterdb")};
        fs::create_directories(folder.Native() / "bsfilterdb");
    }

    Files Take() const {
        Files taken;
        if (fs::exists(folder.Native() / "bsfilter.conf")) {
            taken["bsfilter.conf"] = ReadBytes(folder.Native() / "bsfilter.conf");
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.Native() / "bsfilterdb")) {
            taken["bsfilterdb/" + entry.path().filename().string()] =
                entry.is_directory() ? "(a folder)" : ReadBytes(entry.path());
        }
        return taken;
    }

    void Put(const Files& wanted) const {
        fs::remove(folder.Native() / "bsfilter.conf");
        fs::remove_all(folder.Native() / "bsfilterdb");
        fs::create_directories(folder.Native() / "bsfilterdb");
        for (const auto& [name, bytes] : wanted) WriteBytes(folder.Native() / name, bytes);
    }

    std::vector<std::string> StagingFolders() const {
        std::vector<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.Native())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("RestoreStaging", 0) == 0) found.push_back(name);
        }
        return found;
    }

    std::string Archive() const { return folder.Core("backup.zip"); }

    /// Runs the restore in a child that ends before its file step `steps`
    /// (-1: never); its exit code.
    int RunChild(long steps) const {
        platform::SetEnvironmentValue(kWorkVariable, files.workFolder);
        platform::SetEnvironmentValue(kArchiveVariable, Archive());
        platform::SetEnvironmentValue(kStepsVariable, std::to_string(steps));
        const std::string command = "\"" + testing_support::TestProgram() +
                                    "\" --gtest_filter=RestoreCrashChild.DISABLED_RestoresTheArchive"
                                    " --gtest_also_run_disabled_tests --gtest_brief=1";
        platform::ChildPipes pipes;
        platform::ChildProcess child;
        unsigned long exitCode = 999;
        if (platform::StartChild(command, pipes, child, "").ok) {
            if (platform::WaitForChild(child, 60000).result == platform::WaitResult::Ended) {
                platform::GetChildExitCode(child, exitCode);
            }
            platform::CloseChild(child);
        }
        for (const char* name : {kWorkVariable, kArchiveVariable, kStepsVariable}) {
            platform::SetEnvironmentValue(name, "");
        }
        return static_cast<int>(exitCode);
    }

    /// Restores the archive (made of `archived`) over `before`, ending the
    /// child at every file step in turn, and checks what start-up leaves.
    void EndAtEveryStep(const Files& before, const Files& archived) {
        Files restored = before;
        // The journal is placed, each item moves the old file aside when
        // there is one and its own in, and the journal's deletion commits.
        long asides = 0;
        for (const auto& [name, bytes] : archived) {
            restored[name] = bytes;
            asides += static_cast<long>(before.count(name));
        }
        const long moves = static_cast<long>(archived.size()) + asides;
        const long commitStep = moves + 1;
        ASSERT_NE(restored, before);

        Put(before);
        ASSERT_EQ(RunChild(-1), 0);
        ASSERT_EQ(Take(), restored);
        ASSERT_TRUE(StagingFolders().empty());

        long steps = 0;
        for (;; ++steps) {
            SCOPED_TRACE("ended before file step " + std::to_string(steps));
            ASSERT_LT(steps, commitStep + 200);
            Put(before);
            const int exitCode = RunChild(steps);
            if (exitCode == 0) break;
            ASSERT_EQ(exitCode, platform::detail::kEndedAtFileStepExitCode);

            const std::vector<RestoreRecovery> recoveries = RecoverCutOffRestores(files.workFolder);
            ASSERT_EQ(recoveries.size(), 1u);
            const bool undone = steps >= 1 && steps <= commitStep;
            EXPECT_EQ(recoveries[0].outcome, undone ? RecoveryOutcome::RolledBack : RecoveryOutcome::Cleared);
            EXPECT_EQ(Take(), steps <= commitStep ? before : restored);
            EXPECT_TRUE(StagingFolders().empty());
        }
        // After the commit, the clean-up deletes every moved-aside file, then
        // the mark of the commit.
        EXPECT_EQ(steps, commitStep + 2 + asides);
    }

    TempFolder folder;
    BsfilterFiles files;
};

TEST_F(RestoreCrash, EveryEndLeavesTheOldFilesOrTheArchivesWhole) {
    const Files archived = {{"bsfilter.conf", "homedir archived\n"},
                            {"bsfilterdb/C.spam.sdbm.pag", std::string(3000, 'S')},
                            {"bsfilterdb/C.spam.sdbm.dir", std::string(4096, 'D')},
                            {"bsfilterdb/ja.prob.sdbm.pag", "only in the archive"}};
    Put(archived);
    std::vector<std::string> done;
    ASSERT_TRUE(BackupToArchive(files, Archive(), done));
    const Files before = {{"bsfilter.conf", "homedir before\n"},
                          {"bsfilterdb/C.spam.sdbm.pag", std::string(5000, 's')},
                          {"bsfilterdb/C.spam.sdbm.dir", std::string(4096, 'd')},
                          {"bsfilterdb/C.clean.sdbm.pag", "not in the archive"}};
    EndAtEveryStep(before, archived);
}

#ifndef _WIN32
const fs::path kMail = fs::path(__FILE__).parent_path().parent_path() / "fixtures" / "mail";

void Learn(const std::string& option, const fs::path& mails) {
    for (const fs::directory_entry& entry : fs::directory_iterator(mails)) {
        const std::string message = ReadBytes(entry.path());
        std::string output;
        ASSERT_EQ(ExecBsfilter(message.data(), message.size(), &output, "%s", option.c_str()), 0) << output;
    }
    std::string output;
    BsfilterRunRequest update;
    update.options = "--update";
    update.output = &output;
    update.runMs = kDatabaseRunMs;
    ASSERT_EQ(ExecBsfilter(update), 0) << output;
}
#endif

TEST_F(RestoreCrash, DebianBsfilterReadsTheDatabaseItHadAfterEveryEnd) {
#ifdef _WIN32
    GTEST_SKIP() << "the real bsfilter runs on Linux only";
#else
    if (!testing_support::DebianBsfilterInstalled()) GTEST_SKIP() << "bsfilter is not installed";
    ASSERT_NO_FATAL_FAILURE(testing_support::UseDebianBsfilter(folder));
    ASSERT_NO_FATAL_FAILURE(Learn("--add-spam", kMail / "spam"));
    ASSERT_NO_FATAL_FAILURE(Learn("--add-clean", kMail / "clean"));
    const Files archived = Take();
    std::vector<std::string> done;
    ASSERT_TRUE(BackupToArchive(files, Archive(), done));
    ASSERT_NO_FATAL_FAILURE(Learn("--add-spam", kMail / "inbox"));
    const Files before = Take();
    std::string status;
    ASSERT_EQ(ExecBsfilter(nullptr, 0, &status, "--show-db-status"), 0);

    EndAtEveryStep(before, archived);

    // Ended after its last move, before the commit: bsfilter counts what it counted before.
    Put(before);
    ASSERT_EQ(RunChild(static_cast<long>(2 * archived.size() + 1)), platform::detail::kEndedAtFileStepExitCode);
    RecoverCutOffRestores(files.workFolder);
    std::string undone;
    EXPECT_EQ(ExecBsfilter(nullptr, 0, &undone, "--show-db-status"), 0);
    EXPECT_EQ(undone, status);
    g_execBsfilterScriptProfile.SetDefaults();
#endif
}

// The child of the tests above: run only when they start it.
TEST(RestoreCrashChild, DISABLED_RestoresTheArchive) {
    std::string work, archive, steps;
    ASSERT_TRUE(platform::GetEnvironmentValue(kWorkVariable, work).ok);
    ASSERT_TRUE(platform::GetEnvironmentValue(kArchiveVariable, archive).ok);
    ASSERT_TRUE(platform::GetEnvironmentValue(kStepsVariable, steps).ok);
    const BsfilterFiles files{work, work + "bsfilter.conf", work + "bsfilterdb"};
    platform::detail::EndProcessAfterFileStepsForTests(std::stol(steps));
    RestoreResult result;
    EXPECT_TRUE(RestoreFromArchive(files, archive, result));
}

}  // namespace
