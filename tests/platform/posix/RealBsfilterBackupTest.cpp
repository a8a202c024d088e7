// A round trip with Debian's bsfilter: a database is trained and backed up,
// trained further, then restored, and bsfilter's status and judgements are
// those of the backup again. The archive opens with the system's unzip.
#include "archive/BackupToArchive.h"
#include "archive/RestoreFromArchive.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// Three steps up from this source file, as it lies one folder deeper than the tests in platform.
const fs::path kMail = fs::path(__FILE__).parent_path().parent_path().parent_path() / "fixtures" / "mail";

// Returns what the command writes to its standard output; error text is included only where the
// caller adds 2>&1. The output is read to its end before pclose waits for the exit code. The
// status becomes -1 if the command did not exit normally, and is left as it was if the command
// could not be started, so callers should set it first.
std::string RunCommand(const std::string& command, int* status = nullptr) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
    const int code = pclose(pipe);
    if (status) *status = WIFEXITED(code) ? WEXITSTATUS(code) : -1;
    return output;
}

class RealBsfilterBackup : public ::testing::Test {
protected:
    // Both the database folder and the configuration file are named on every run, so bsfilter
    // works on this test's copies and not on those in the user's home.
    std::string Bsfilter(const std::string& arguments, int* status = nullptr) const {
        return RunCommand("ruby /usr/bin/bsfilter --homedir '" + (folder.Native() / "bsfilterdb").string() +
                              "' --config-file '" + (folder.Native() / "bsfilter.conf").string() + "' " + arguments,
                          status);
    }

    // The quotes protect the folder name only. The wildcard stays outside them, or the shell would
    // not expand it.
    static std::string Files(const fs::path& mails) { return "'" + mails.string() + "'/*.eml"; }

    void Teach(const std::string& kind, const fs::path& mails) const {
        Bsfilter("--add-" + kind + " --update " + Files(mails) + " 2>&1");
    }

    /// The status text and the inbox messages judged spam.
    std::string State() const {
        return Bsfilter("--show-db-status 2>&1") + Bsfilter("--list-spam " + Files(kMail / "inbox") + " 2>&1");
    }

    TempFolder folder;
};

TEST_F(RealBsfilterBackup, RestoreBringsBackTheBackedUpDatabase) {
    if (!fs::exists("/usr/bin/bsfilter") || !fs::exists("/usr/bin/ruby")) GTEST_SKIP() << "bsfilter is not installed";
    fs::create_directories(folder.Native() / "bsfilterdb");
    folder.Write("bsfilter.conf", "## bsfilter.conf\n");
    Teach("spam", kMail / "spam");
    Teach("clean", kMail / "clean");
    // Taken before the backup, as the text that the state after the restore must equal.
    const std::string trained = State();

    const BsfilterFiles files{folder.Core() + "\\", folder.Core("bsfilter.conf"), folder.Core("bsfilterdb")};
    const std::string archive = (folder.Native() / "backup.zip").string();
    std::vector<std::string> done;
    ASSERT_TRUE(BackupToArchive(files, folder.Core("backup.zip"), done));

    int status = -1;
    const std::string listing = RunCommand("unzip -Z1 '" + archive + "'", &status);
    EXPECT_EQ(status, 0) << listing;
    std::string expected;
    // Works on a copy of each name, as done is needed again for the counts below. The names use a
    // backslash after "bsfilterdb" but the archive a slash: the folder name fills positions 0 to
    // 9, so position 10 is the separator.
    for (std::string name : done) {
        if (name.rfind("bsfilterdb\\", 0) == 0) name[10] = '/';
        expected += name + "\n";
    }
    EXPECT_EQ(listing, expected);
    EXPECT_GE(done.size(), 2u);
    RunCommand("unzip -tq '" + archive + "'", &status);
    EXPECT_EQ(status, 0);

    // Taught the other way round, the inbox is judged differently.
    Teach("clean", kMail / "spam");
    Teach("spam", kMail / "clean");
    Teach("spam", kMail / "inbox");
    // Without this check the test would prove nothing: had the extra teaching changed no text, the
    // last comparison would hold even if the restore did nothing.
    ASSERT_NE(State(), trained);

    RestoreResult restored;
    ASSERT_TRUE(RestoreFromArchive(files, folder.Core("backup.zip"), restored));
    EXPECT_EQ(restored.done.size(), done.size());
    EXPECT_TRUE(restored.skipped.empty());
    EXPECT_EQ(State(), trained);
}

}  // namespace
