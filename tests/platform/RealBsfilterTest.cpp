// The real bsfilter (Debian's, run by /usr/bin/ruby in script mode) through
// ExecBsfilter: learning, the update, judging and the status text. Linux only.

#include "Paths.h"
#include "bsfilter/Bsfilter.h"
#include "config/Settings.h"
#include "platform/Files.h"

#include "support/DebianBsfilter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

#ifndef _WIN32
// Teaches an installed bsfilter from sample mails, has it update its database and then checks its
// verdicts on four other mails. The steps depend on one another: the verdicts rest on what was
// learnt and updated before them, in a database inside the test's temporary folder.
const fs::path kMail = fs::path(__FILE__).parent_path().parent_path() / "fixtures" / "mail";

// Binary mode keeps the line ends of the mail as they are, so bsfilter gets the file's exact
// bytes.
std::string ReadMessage(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The option is passed as an argument to "%s", not as the format. With an empty option the message
// is judged instead of learnt, and the result is the verdict.
int Learn(const fs::path& path, const char* option) {
    const std::string message = ReadMessage(path);
    std::string output;
    return ExecBsfilter(message.data(), message.size(), &output, "%s", option);
}
#endif

TEST(RealBsfilter, LearnUpdateJudgeAndStatus) {
#ifdef _WIN32
    GTEST_SKIP() << "the real bsfilter runs on Linux only";
#else
    if (!testing_support::DebianBsfilterInstalled()) GTEST_SKIP() << "bsfilter is not installed";
    TempFolder folder;
    // A fatal failure inside a helper returns from the helper only; the macro makes it end this
    // test too.
    ASSERT_NO_FATAL_FAILURE(testing_support::UseDebianBsfilter(folder));

    for (const char* kind : {"spam", "clean"}) {
        const std::string option = std::string("--add-") + kind;
        for (const fs::directory_entry& entry : fs::directory_iterator(kMail / kind)) {
            EXPECT_EQ(Learn(entry.path(), option.c_str()), 0) << entry.path();
        }
    }
    std::string output;
    EXPECT_EQ(ExecBsfilter(nullptr, 0, &output, "--update"), 0) << output;

    struct Case {
        const char* message;
        int expected;
    };
    const Case cases[] = {
        {"04-spam-en.eml", 0}, {"05-spam-ja.eml", 0}, {"06-clean-en.eml", 1}, {"07-clean-ja.eml", 1}};
    // The exit code is the verdict: 0 for spam, 1 for clean.
    for (const Case& c : cases) EXPECT_EQ(Learn(kMail / "inbox" / c.message, ""), c.expected) << c.message;

    std::string status;
    EXPECT_EQ(ExecBsfilter(nullptr, 0, &status, "--show-db-status"), 0);
    // One line per language database with its counts, e.g. "db C 108 5 110 5 204".
    EXPECT_EQ(status.rfind("db ", 0), 0u) << status;
    // The script-mode settings are global and would otherwise carry over into tests that follow.
    g_execBsfilterScriptProfile.SetDefaults();
#endif
}

}  // namespace
