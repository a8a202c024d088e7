// What every command that runs bsfilter does before it: the files looked
// for, and the box naming those that are missing, in either mode.
#include "BsfilterCommandTest.h"

#include "LoadMessage.h"
#include "commands/LearnCommands.h"
#include "commands/SpamCommands.h"
#include "config/Settings.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using testing_support::FakeHost;
using testing_support::GlobalScope;

class BatchCommandTest : public testing_support::BsfilterCommandTest {};

// Every command that runs bsfilter, the one-message test among them, says
// which files it looked for and which are missing, in either mode.
TEST_F(BatchCommandTest, AMissingBsfilterNamesTheFilesLookedFor) {
    GlobalScope<ExecBsfilterScriptProfile> script{g_execBsfilterScriptProfile};
    const std::string exe = folder.Core("Tolvane\\bsfilter.exe");
    const std::string iconv = folder.Core("Tolvane\\iconv.dll");
    const std::string scriptFile = folder.Core("Tolvane\\bsfilter");
    const std::string ruby = folder.Core("ruby.exe");
    std::filesystem::create_directories(folder.Native() / "Tolvane");
    folder.Write("Tolvane/iconv.dll", "MZ");
    // A folder where the program should be does not count.
    std::filesystem::create_directories(folder.Native() / "Tolvane" / "bsfilter");
    g_bsfilterExe = exe;
    g_iconvDll = iconv;
    g_bsfilterScript = scriptFile;
    struct Case {
        bool useScript;
        std::string rubyPath;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {false, "", {LoadMessage(IDS_BSFILTER_FILE_MISSING, exe.c_str()), LoadMessage(IDS_BSFILTER_FILE_FOUND, iconv.c_str())}},
        {true, "", {LoadMessage(IDS_BSFILTER_FILE_MISSING, scriptFile.c_str()), LoadMessage(IDS_BSFILTER_RUBY_NOT_SET)}},
        {true, ruby, {LoadMessage(IDS_BSFILTER_FILE_MISSING, scriptFile.c_str()), LoadMessage(IDS_BSFILTER_FILE_MISSING, ruby.c_str())}},
    };
    const HostCommandCallback commands[] = {OnShowDbStatus, OnUpdateDb, OnAddClean, OnJudgeAndProcess, OnJudgeOneMail};
    host.Select(kSpam);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.front());
        g_execBsfilterScriptProfile.SetUseBsfilterScript(c.useScript);
        g_execBsfilterScriptProfile.SetRubyModulePath(c.rubyPath);
        std::string expected = LoadMessage(IDS_BSFILTER_UNAVAILABLE_CAPTION) + " | " +
                               LoadMessage(IDS_BSFILTER_UNAVAILABLE) + "\r\n\r\n" + LoadMessage(IDS_BSFILTER_LOOKED_FOR);
        for (const std::string& line : c.lines) expected += "\r\n" + line;
        for (HostCommandCallback command : commands) {
            Script({ui::Answer::Ok});
            command(FakeHost::MainWindow(), 0);
            EXPECT_EQ(Box(), expected);
            EXPECT_EQ(userInterface->MessageBoxes().size(), 1u);
        }
    }
    EXPECT_EQ(Runs(), std::vector<std::string>{});
}

}  // namespace
