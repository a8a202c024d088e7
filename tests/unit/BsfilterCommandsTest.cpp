// The commands that run bsfilter, against the stand-in bsfilter and the fake
// host: what each learning option changes, how judging and processing spam
// dispose of messages under each setting, which boxes appear, and the header
// edits underneath.
#include "CommandTestFixture.h"

#include "LoadMessage.h"
#include "Util.h"
#include "bsfilter/Bsfilter.h"
#include "commands/LearnCommands.h"
#include "commands/SpamCommands.h"
#include "commands/MailBatches.h"
#include "commands/MailEdits.h"
#include "commands/TakenOffWhiteList.h"
#include "filter/IncomingDecision.h"
#include "filter/IncomingFilter.h"
#include "host/FilterAction.h"
#include "host/HostInterface.h"
#include "Locks.h"
#include "lists/LiveLists.h"
#include "platform/ChildRun.h"
#include "platform/Clock.h"
#include "platform/FileFaults.h"
#include "log/Logger.h"
#include "record/FilterRecord.h"
#include "resources/ResourceIds.h"
#include "support/Stub.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using testing_support::CommandTest;
using testing_support::FakeHost;
using testing_support::GlobalScope;
using testing_support::StubEnvironment;

// The tagged text is kSpam with one header line in front, so cutting that header must give back
// kSpam byte for byte. "casino" occurs in both of these and not in kClean, which lets a SPAM_WORD
// setting tell them apart.
const char kTagged[] = "X-Tolvane: spam\r\nFrom: Spammer <s@spam.test>\r\nSubject: win\r\n\r\ncasino\r\n";
const char kSpam[] = "From: Spammer <s@spam.test>\r\nSubject: win\r\n\r\ncasino\r\n";
const char kClean[] = "From: Friend <f@friend.test>\r\nSubject: lunch\r\n\r\nsee you\r\n";

class BsfilterCommandsTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        m_savedPaths = {g_bsfilterExe, g_iconvDll, g_bsfilterDb, g_bsfilterConfig, g_workFolder};
        g_bsfilterExe = testing_support::StubProgram();
        g_iconvDll = testing_support::StubFolder() + "\\iconv.dll";
        g_bsfilterDb = folder.Core("bsfilterdb");
        g_bsfilterConfig = folder.Core("bsfilter.conf");
        g_workFolder = folder.Core("work");
        stub.Set("RECORD", folder.Native().string());
        stub.Set("OUTPUT", "db C 3\nlast\r");
        // The batches grow as fast as they may, however long the runs take on this machine.
        platform::detail::SetMonotonicSourceForTests([]() -> std::uint64_t { return 0; });
    }

    void TearDown() override {
        g_bsfilterExe = m_savedPaths[0];
        g_iconvDll = m_savedPaths[1];
        g_bsfilterDb = m_savedPaths[2];
        g_bsfilterConfig = m_savedPaths[3];
        g_workFolder = m_savedPaths[4];
        platform::detail::SetMonotonicSourceForTests(nullptr);
        CommandTest::TearDown();
    }

    // The option of each bsfilter run, in order, with the files' folders left
    // out; a message judged in a file of its own is "(message)".
    std::vector<std::string> Runs() const {
        std::vector<std::string> runs;
        const std::string args = folder.Read("args");
        // A line counts once its newline is there, so an empty record gives no runs and an
        // unfinished last line is left out.
        for (std::size_t start = 0, end; (end = args.find('\n', start)) != std::string::npos; start = end + 1) {
            const std::string line = args.substr(start, end - start);
            // Arguments are separated by tabs. "--config-file" and its tab take 14 characters, so
            // the search for the next tab starts at the configuration path; what follows that tab
            // is the option with its files. No further tab means the run had no option, a judging
            // run. This relies on the configuration being the last of the common arguments.
            const std::size_t config = line.find("--config-file\t");
            const std::size_t option = line.find('\t', config + 14);
            runs.push_back(option == std::string::npos ? "" : FileNamesOnly(line.substr(option + 1)));
        }
        return runs;
    }

    // The arguments of a run with the files' folders left out, separated by spaces.
    static std::string FileNamesOnly(const std::string& arguments) {
        std::string shown;
        for (std::size_t start = 0; start <= arguments.size();) {
            std::size_t end = arguments.find('\t', start);
            if (end == std::string::npos) end = arguments.size();
            const std::string argument = arguments.substr(start, end - start);
            const std::size_t separator = argument.find_last_of("/\\");
            std::string name = separator == std::string::npos ? argument : argument.substr(separator + 1);
            if (name.size() == 13 && name[0] == 'j' && name.compare(9, 4, ".eml") == 0) name = "(message)";
            shown += (start ? " " : "") + name;
            start = end + 1;
        }
        return shown;
    }

    // The names of a batch's files: "m0001.eml m0002.eml ...".
    static std::string Files(int count) {
        std::string names;
        for (int i = 1; i <= count; ++i) {
            // Large enough for any positive int: "m", ten digits, ".eml" and the terminator are 16
            // bytes. The numbers are padded to four digits, so 1 gives "m0001.eml".
            char name[16];
            std::snprintf(name, sizeof name, "m%04d.eml", i);
            names += (i > 1 ? " " : "") + std::string(name);
        }
        return names;
    }

    // The files left in the batch folder, which stays between commands.
    std::size_t BatchFilesLeft() const {
        const std::filesystem::path batch = folder.Native() / "work" / "Batch";
        if (!std::filesystem::exists(batch)) return 0;
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(batch), {}));
    }

    // Joins caption and text of the last box, so one comparison covers both. With no box it
    // returns "(none)", which makes a readable mismatch instead of reading the back of an empty
    // vector.
    std::string Box() const {
        const std::vector<ui::MessageBoxRecord>& boxes = userInterface->MessageBoxes();
        return boxes.empty() ? "(none)" : boxes.back().caption + " | " + boxes.back().text;
    }

    // Needs at least one recorded box, since back() on an empty vector is undefined.
    ui::Icon BoxIcon() const { return userInterface->MessageBoxes().back().icon; }

    // The stub's OUTPUT as a box shows it: a blank line to set it off from the message, then both
    // lines ending in CRLF.
    static std::string Status() { return "\r\n\r\ndb C 3\r\nlast\r\n"; }

    // The plug-in's filter over one message as the host calls it: again at
    // once while it asks for that. Each call's "result:action:parameter".
    static std::string Filter(const std::string& source) {
        std::string shown;
        for (int call = 0; call < 3; ++call) {
            int action = 0;
            char* param = nullptr;
            const int result = JudgeIncomingMessage(source.c_str(), "Main.mb\\", &action, &param);
            shown += (call ? " " : "") + std::to_string(result) + ":" + std::to_string(action) + ":" + (param ? param : "");
            std::free(param);
            if (result != kFilterCallAgain) break;
        }
        return shown;
    }

    // A setting stays in force until it is set again, so tests that go through several failures
    // set the previous one back to "".
    StubEnvironment stub;

private:
    std::vector<std::string> m_savedPaths;
};

TEST_F(BsfilterCommandsTest, EachLearningOptionHasItsSideEffects) {
    struct Case {
        HostCommandCallback command;
        const char* option;
        bool removesHeader;
        bool removesSender;
    };
    const Case cases[] = {
        {OnAddSpam, "--add-spam", false, true},
        {OnAddClean, "--add-clean", true, false},
        {OnSubSpam, "--sub-spam", true, false},
        {OnSubClean, "--sub-clean", false, true},
    };
    g_kestroProfile.SetRemoveSpamFromWhiteList(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        folder.Write("args", "");
        host.calls.clear();
        host.ClearSelection();
        host.Select(kTagged);
        // Only the domain is listed: it goes, and the list is saved.
        g_whiteList.Parse("spam.test\t\r\nother.test\t\r\n");
        folder.Write("WhiteList.txt", "spam.test\t\r\nother.test\t\r\n");
        Script({ui::Answer::Ok, ui::Answer::Ok});
        c.command(FakeHost::MainWindow(), 0);

        EXPECT_EQ(Runs(), (std::vector<std::string>{c.option, "--update", "--show-db-status"}));
        EXPECT_EQ(host.calls, c.removesHeader ? std::vector<std::string>{"SetSource mail0"} : std::vector<std::string>{});
        EXPECT_EQ(host.Source(0), c.removesHeader ? kSpam : kTagged);
        EXPECT_EQ(folder.Read("WhiteList.txt"), c.removesSender ? "other.test\t\r\n" : "spam.test\t\r\nother.test\t\r\n");
        // The entry that went is named below the status.
        EXPECT_EQ(Box(), LoadMessage(IDS_LEARN_RESULT_CAPTION) + " | " + LoadMessage(IDS_LEARN_RESULT, 1, c.option) +
                             Status() + (c.removesSender ? LoadMessage(IDS_WHITE_LIST_TAKEN_OFF, 1, "spam.test") : ""));
        EXPECT_EQ(userInterface->MessageBoxes().front().text, LoadMessage(IDS_LEARN_CONFIRM, c.option));
    }
}

TEST_F(BsfilterCommandsTest, LearningSettingsAndRejectedMessages) {
    // The spam header stays when DontRemoveSpamHeader is on or the field name is empty.
    g_kestroProfile.SetDontRemoveSpamHeader(true);
    host.Select(kTagged);
    OnAddClean(FakeHost::MainWindow(), 0);
    g_kestroProfile.SetDontRemoveSpamHeader(false);
    g_kestroProfile.SetSpamHeaderFieldName("");
    Script({ui::Answer::Ok, ui::Answer::Ok});
    OnAddClean(FakeHost::MainWindow(), 0);
    EXPECT_TRUE(host.calls.empty());

    // A message bsfilter rejects is not counted, changes nothing, and the
    // box says how many were not learned.
    g_kestroProfile.SetSpamHeaderFieldName("Tolvane");
    stub.Set("EXIT_FOR", "--add-clean=1");
    host.Select(kClean);
    Script({ui::Answer::Ok, ui::Answer::Ok});
    OnAddClean(FakeHost::MainWindow(), 0);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(Box(), LoadMessage(IDS_LEARN_RESULT_CAPTION) + " | " + LoadMessage(IDS_LEARN_RESULT, 0, "--add-clean") +
                         "\r\n" + LoadMessage(IDS_LEARN_NOT_LEARNED, 2) + Status());
}

// Messages whose text the host cannot deliver never reach bsfilter. With nothing learned there is
// no "--update" run either, but the status is still fetched and the box reports 0.
TEST_F(BsfilterCommandsTest, NothingDeliveredIsNoUpdate) {
    host.SelectUndeliverable();
    host.SelectUndeliverable();
    OnAddSpam(FakeHost::MainWindow(), 0);
    EXPECT_EQ(Runs(), (std::vector<std::string>{"--show-db-status"}));
    EXPECT_EQ(Box(), LoadMessage(IDS_LEARN_RESULT_CAPTION) + " | " + LoadMessage(IDS_LEARN_RESULT, 0, "--add-spam") +
                         Status());
}

TEST_F(BsfilterCommandsTest, FailuresAreShownEvenWithoutResultBoxes) {
    g_kestroProfile.SetDisableResultMsgbox(true);
    stub.Set("EXIT_FOR", "--update=1");
    host.Select(kSpam);
    OnAddSpam(FakeHost::MainWindow(), 0);
    EXPECT_EQ(Runs(), (std::vector<std::string>{"--add-spam", "--update"}));
    EXPECT_EQ(Box(), LoadMessage(IDS_LEARN_RESULT_CAPTION) + " | " + LoadMessage(IDS_LEARN_FAILED));
    EXPECT_EQ(BoxIcon(), ui::Icon::Error);

    Script({});
    OnUpdateDb(FakeHost::MainWindow(), 0);
    EXPECT_EQ(Box(), LoadMessage(IDS_UPDATE_DB_RESULT_CAPTION) + " | " + LoadMessage(IDS_UPDATE_DB_FAILED));
    EXPECT_EQ(BoxIcon(), ui::Icon::Error);

    // The status is what the user asked for: shown whatever the setting says.
    Script({});
    OnShowDbStatus(FakeHost::MainWindow(), 0);
    EXPECT_EQ(Box(), LoadMessage(IDS_DB_STATUS_RESULT_CAPTION) + " | " + LoadMessage(IDS_DB_STATUS_RESULT) + Status());
    EXPECT_EQ(Transcript().front(), "wait-cursor on");

    // A successful update says nothing with result boxes off.
    stub.Set("EXIT_FOR", "");
    Script({});
    OnUpdateDb(FakeHost::MainWindow(), 0);
    EXPECT_TRUE(userInterface->MessageBoxes().empty());

    g_bsfilterExe = folder.Core("missing.exe");
    Script({ui::Answer::Ok});
    OnShowDbStatus(FakeHost::MainWindow(), 0);
    EXPECT_EQ(userInterface->MessageBoxes().size(), 1u);
    EXPECT_EQ(BoxIcon(), ui::Icon::Error);
}

// bsfilter's status lines stay as they are; after them comes one line a
// language with what it has learned, then the advice while too little is.
TEST_F(BsfilterCommandsTest, StatusAndLearningSayWhatEachLanguageHasLearned) {
    const std::string other = LoadMessage(IDS_DB_LANGUAGE_OTHER);
    const std::string japanese = LoadMessage(IDS_DB_LANGUAGE_JAPANESE);
    struct Case {
        const char* output;
        std::string shownAfterIt;
    };
    const Case cases[] = {
        // Too few spam messages below the default MinLearnedMails of 20.
        {"db C 141 27 81 4 204\n",
         LoadMessage(IDS_DB_LEARNED_BY_LANGUAGE, other.c_str(), 4, 27) + "\r\n" +
             LoadMessage(IDS_DB_SHORT_OF_SPAM, 4, 20)},
        {"db C 108 15 110 16 204\ndb ja 48 9 83 8 120",
         LoadMessage(IDS_DB_LEARNED_BY_LANGUAGE, other.c_str(), 16, 15) + "\r\n" +
             LoadMessage(IDS_DB_LEARNED_BY_LANGUAGE, japanese.c_str(), 8, 9) + "\r\n"},
        {"db xx 1 22 1 23 2\r\nnoise\n", LoadMessage(IDS_DB_LEARNED_BY_LANGUAGE, "xx", 23, 22) + "\r\n"},
        // No counts: bsfilter's lines alone.
        {"db C 3\nlast\r", ""},
    };
    host.Select(kSpam);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        stub.Set("OUTPUT", c.output);
        std::string report = c.output;
        Util::NormalizeLineEnds(report);
        if (!c.shownAfterIt.empty() && report.compare(report.size() - 2, 2, "\r\n") != 0) report += "\r\n";
        report += c.shownAfterIt;

        Script({});
        OnShowDbStatus(FakeHost::MainWindow(), 0);
        EXPECT_EQ(Box(), LoadMessage(IDS_DB_STATUS_RESULT_CAPTION) + " | " + LoadMessage(IDS_DB_STATUS_RESULT) +
                             "\r\n\r\n" + report);
        Script({ui::Answer::Ok});
        OnAddSpam(FakeHost::MainWindow(), 0);
        EXPECT_EQ(Box(), LoadMessage(IDS_LEARN_RESULT_CAPTION) + " | " + LoadMessage(IDS_LEARN_RESULT, 1, "--add-spam") +
                             "\r\n\r\n" + report);
        Script({});
        OnUpdateDb(FakeHost::MainWindow(), 0);
        EXPECT_EQ(Box(), LoadMessage(IDS_UPDATE_DB_RESULT_CAPTION) + " | " + LoadMessage(IDS_UPDATE_DB_RESULT) +
                             "\r\n\r\n" + report);
    }
}

// Every command that runs bsfilter, the one-message test among them, says
// which files it looked for and which are missing, in either mode.
TEST_F(BsfilterCommandsTest, AMissingBsfilterNamesTheFilesLookedFor) {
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

// One run per disposal setting over three messages, of which the middle one cannot be delivered.
// mail1 must therefore not be marked, moved or given a header.
TEST_F(BsfilterCommandsTest, ProcessAsSpamDisposesByTheSetting) {
    struct Case {
        int processSpamMail;
        std::vector<std::string> calls;
    };
    const std::vector<std::string> marked = {"SetStatus mail0 1 0", "SetStatus mail2 1 0"};
    // AddHeader has to stay the last case: the check after the loop reads the source it leaves
    // behind. It moves nothing, but selects the two marked messages, deselects mail1 and has the
    // host filter the selection.
    const Case cases[] = {
        {GoTrash, {"SetStatus mail0 1 0", "SetStatus mail2 1 0", "MoveMessages mail0|mail2 -> Main.mb\\!Trash\\ copy=0"}},
        {NoMove, marked},
        {GoFolder, {"SetStatus mail0 1 0", "SetStatus mail2 1 0", "MoveMessages mail0|mail2 -> Main.mb\\Spam\\ copy=0"}},
        {AddHeader,
         {"SetStatus mail0 1 0", "SetSource mail0", "SetStatus mail2 1 0", "SetSource mail2", "SetSel mail0 on",
          "SetSel mail1 off", "SetSel mail2 on", "Command FilterSelected"}},
    };
    g_kestroProfile.SetSetReadToSpamMail(true);
    g_kestroProfile.SetSpamFolder("Other.mb\\Spam\\");
    // Keeps the folder part of the setting and takes the mailbox from the current one, so
    // "Other.mb\Spam\" becomes "Main.mb\Spam\" in the expected move.
    g_kestroProfile.SetGoFolderSameRelativeFolderPath(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.processSpamMail);
        g_kestroProfile.SetProcessSpamMail(c.processSpamMail);
        host.ClearSelection();
        host.calls.clear();
        host.Select(kSpam);
        host.SelectUndeliverable();
        host.Select(kSpam);
        Script({ui::Answer::Ok, ui::Answer::Ok});
        OnProcessAsSpam(FakeHost::MainWindow(), 0);
        EXPECT_EQ(host.calls, c.calls);
        // Three messages were selected and two processed, so a mix-up of the two numbers would
        // show.
        EXPECT_EQ(Box(), LoadMessage(IDS_PROCESS_AS_SPAM_RESULT_CAPTION) + " | " +
                             LoadMessage(IDS_PROCESS_AS_SPAM_RESULT, 3, 2));
    }
    EXPECT_EQ(host.Source(0), std::string("X-Tolvane: spam\r\n") + kSpam);
}

TEST_F(BsfilterCommandsTest, ProcessAsSpamWhenBsfilterFails) {
    host.Select(kSpam);
    host.Select(kSpam);

    // Every message rejected: nothing to update, the messages are still disposed of.
    stub.Set("EXIT_FOR", "--add-spam=1");
    OnProcessAsSpam(FakeHost::MainWindow(), 0);
    EXPECT_EQ(Runs(), (std::vector<std::string>{"--add-spam", "--add-spam"}));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"MoveMessages mail0|mail1 -> Main.mb\\!Trash\\ copy=0"}));
    EXPECT_EQ(Box(), LoadMessage(IDS_PROCESS_AS_SPAM_RESULT_CAPTION) + " | " +
                         LoadMessage(IDS_PROCESS_AS_SPAM_RESULT, 2, 0) + "\r\n" +
                         LoadMessage(IDS_LEARN_NOT_LEARNED, 2));

    // The update fails: nothing is marked or moved, and the failure is shown.
    host.calls.clear();
    g_kestroProfile.SetSetReadToSpamMail(true);
    g_kestroProfile.SetDisableResultMsgbox(true);
    stub.Set("EXIT_FOR", "--update=1");
    Script({ui::Answer::Ok});
    OnProcessAsSpam(FakeHost::MainWindow(), 0);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(Box(), LoadMessage(IDS_PROCESS_AS_SPAM_RESULT_CAPTION) + " | " + LoadMessage(IDS_LEARN_FAILED));
    EXPECT_EQ(BoxIcon(), ui::Icon::Error);
}

// mail1 carries a spam header but is judged clean, so the old header has to go. The two spam
// messages are moved to the trash, and the clean one is filtered again.
TEST_F(BsfilterCommandsTest, JudgeAndProcessMovesSpamAndRefiltersTheRest) {
    stub.Set("SPAM_WORD", "casino");
    host.Select(kSpam);
    host.Select(std::string("X-Tolvane: spam\r\n") + kClean);
    host.Select(kSpam);
    OnJudgeAndProcess(FakeHost::MainWindow(), 0);
    // The order matters. The old header is removed before the filters run, so they see the message
    // without it. The spam is deselected before the move, and the selection is set again
    // afterwards so that FilterSelected reaches mail1 alone.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"SetSource mail1", "SetSel mail0 off", "SetSel mail2 off",
                                                    "MoveMessages mail0|mail2 -> Main.mb\\!Trash\\ copy=0",
                                                    "SetSel mail0 off", "SetSel mail1 on", "SetSel mail2 off",
                                                    "Command FilterSelected"}));
    EXPECT_EQ(host.Source(1), kClean);
    EXPECT_EQ(Box(), LoadMessage(IDS_JUDGE_AND_PROCESS_RESULT_CAPTION) + " | " +
                         LoadMessage(IDS_JUDGE_AND_PROCESS_RESULT, 3, 2));

    // A host without BKA_MoveMessages: the move is skipped.
    g_host.MoveMessages = nullptr;
    host.calls.clear();
    Script({ui::Answer::Ok, ui::Answer::Ok});
    OnJudgeAndProcess(FakeHost::MainWindow(), 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"SetSel mail0 off", "SetSel mail2 off", "SetSel mail0 off",
                                                    "SetSel mail1 on", "SetSel mail2 off", "Command FilterSelected"}));
}

// mail0 already has the header in another letter case and must not get a second one, so mail1 is
// the single message rewritten. Nothing is moved under AddHeader, and the clean message is
// filtered together with the two marked ones.
TEST_F(BsfilterCommandsTest, JudgeAndProcessWithAddHeaderMarksOnce) {
    stub.Set("SPAM_WORD", "casino");
    g_kestroProfile.SetProcessSpamMail(AddHeader);
    g_kestroProfile.SetRemoveSpamFromWhiteList(true);
    g_whiteList.Parse("s@spam.test\t\r\n");
    host.Select(std::string("x-TOLVANE: spam\r\n") + kSpam);
    host.Select(kSpam);
    host.Select(kClean);
    OnJudgeAndProcess(FakeHost::MainWindow(), 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"SetSource mail1", "SetSel mail0 on", "SetSel mail1 on",
                                                    "SetSel mail2 on", "Command FilterSelected"}));
    EXPECT_EQ(host.Source(1), std::string("X-Tolvane: spam\r\n") + kSpam);
    EXPECT_EQ(folder.Read("WhiteList.txt"), "") << "the spam sender left the list, and it was saved";
}

// The host's filtering that a command asks for at its end calls the plug-in's
// filter for each message kept: it takes bsfilter's verdict from the command
// instead of starting bsfilter again, and the lists, the NG words and the
// disposition decide as for any message. Once the command is over, the same
// messages go to bsfilter again, and come out the same.
TEST_F(BsfilterCommandsTest, TheHostsFilteringAfterACommandTakesItsVerdicts) {
    g_ngWordList.Parse("bitcoin\tAll\tText\tIgnoreCase\r\n");
    g_ngWordProfile.SetUsed(true);
    g_whiteList.Parse("pal@friend.test\t\r\n");
    const std::string friendCasino = "From: Pal <pal@friend.test>\r\nSubject: fun\r\n\r\ncasino\r\n";
    const std::string bitcoin = "From: x@else.test\r\nSubject: bitcoin\r\n\r\nhello\r\n";
    std::vector<std::string> filtered;
    host.filter = [&](const std::string& source) { filtered.push_back(Filter(source)); };
    const std::string pass = "0:-1:";
    const std::string tag = "1:8:X-Tolvane: spam";
    struct Case {
        int processSpamMail;
        bool readMark;
        HostCommandCallback command;
        // The messages the host filters, by their position, and what the filter hands it for each.
        std::vector<std::size_t> refiltered;
        std::vector<std::string> outcomes;
    };
    const Case cases[] = {
        // Spam goes to the trash; the host filters the rest. The friend's
        // spam stays by the white list, the NG word makes the other spam.
        {GoTrash, false, OnJudgeAndProcess, {1, 3}, {pass, "2:0:\\!Trash\\"}},
        // Tagged spam stays in place and is filtered too, as tagged: it is
        // marked read and not tagged twice; the NG word tags the other spam.
        {AddHeader, true, OnJudgeAndProcess, {0, 1, 2, 3}, {"3:2:R " + pass, pass, pass, "3:2:R " + tag}},
        // Process as spam: what the user taught as spam is spam to the filter
        // (as to the stand-in without its word, which finds all spam), and
        // already tagged.
        {AddHeader, true, OnProcessAsSpam, {0, 1, 2, 3}, {"3:2:R " + pass, "3:2:R " + pass, pass, "3:2:R " + pass}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.processSpamMail);
        g_kestroProfile.SetProcessSpamMail(c.processSpamMail);
        g_kestroProfile.SetSetReadToSpamMail(c.readMark);
        stub.Set("SPAM_WORD", c.command == OnJudgeAndProcess ? "casino" : "");
        host.ClearSelection();
        for (const std::string& source : {std::string(kSpam), std::string(kClean), friendCasino, bitcoin}) {
            host.Select(source);
        }
        folder.Write("args", "");
        filtered.clear();
        Script({ui::Answer::Ok, ui::Answer::Ok});
        c.command(FakeHost::MainWindow(), 0);
        const std::string option = c.command == OnJudgeAndProcess ? "--list-spam" : "--show-process --add-spam";
        std::vector<std::string> runs = {c.command == OnJudgeAndProcess ? "(message)" : "--add-spam",
                                         option + " " + Files(3)};
        if (c.command == OnProcessAsSpam) runs.push_back("--update");
        EXPECT_EQ(Runs(), runs) << "no run for the host's filtering";
        EXPECT_EQ(filtered, c.outcomes);

        // Afterwards each message is judged by bsfilter again, unless the white list clears it.
        folder.Write("args", "");
        std::vector<std::string> again;
        std::size_t judged = 0;
        for (std::size_t index : c.refiltered) {
            again.push_back(Filter(host.Source(index)));
            if (index != 2) ++judged;
        }
        EXPECT_EQ(again, c.outcomes);
        EXPECT_EQ(Runs().size(), judged);
    }
    g_ngWordProfile.SetDefaults();
}

// Every message a command hands to the host's filtering is the command's: one
// it judged or learned is not given to bsfilter again, also when the host
// hands the command its text with the terminating "." line and the filter
// without; one its run failed on is judged again. None counts as incoming.
TEST_F(BsfilterCommandsTest, TheHostsFilteringKnowsEveryMessageOfTheCommand) {
    record::detail::ResetFilterRecordForTests();
    record::LoadFilterRecord();
    const auto countedIncoming = [] {
        std::int64_t counted = 0;
        record::WithFilterRecord([&](const record::RecordData& data) {
            for (const auto& day : data.Days()) counted += day.second.Judged();
        });
        return counted;
    };
    const std::string trouble = "From: x@else.test\r\nSubject: s\r\n\r\ntrouble\r\n";
    const std::string dotted = ".\r\n";
    stub.Set("SPAM_WORD", "casino");
    stub.Set("FAIL_WORD", "trouble");
    std::vector<std::string> filtered;
    // The host hands the filter the messages without the "." line.
    host.filter = [&](const std::string& source) {
        filtered.push_back(Filter(source.substr(0, LengthForBsfilter(source))));
    };
    host.Select(kClean + dotted);
    host.Select(trouble);
    host.Select(kSpam);
    OnJudgeAndProcess(FakeHost::MainWindow(), 0);
    // The batch of two fails, each is judged alone, and the host's filtering
    // runs bsfilter once more for the message that had no verdict.
    EXPECT_EQ(Runs(), (std::vector<std::string>{"(message)", "--list-spam " + Files(2), "(message)", "(message)",
                                                "(message)"}));
    EXPECT_EQ(filtered, (std::vector<std::string>{"0:-1:", "0:-1:"}));
    EXPECT_EQ(countedIncoming(), 0);

    // Process as spam, tagging: the message bsfilter could not learn is
    // judged again, the learned one not, and neither gets the header twice.
    g_kestroProfile.SetProcessSpamMail(AddHeader);
    stub.Set("SPAM_WORD", "");
    folder.Write("args", "");
    filtered.clear();
    host.ClearSelection();
    host.Select(kSpam + dotted);
    host.Select(trouble);
    Script({ui::Answer::Ok, ui::Answer::Ok});
    OnProcessAsSpam(FakeHost::MainWindow(), 0);
    EXPECT_EQ(Runs(), (std::vector<std::string>{"--add-spam", "--add-spam", "--update", "(message)"}));
    EXPECT_EQ(filtered, (std::vector<std::string>{"0:-1:", "0:-1:"}));
    EXPECT_EQ(countedIncoming(), 0);
    record::detail::ResetFilterRecordForTests();
}

TEST_F(BsfilterCommandsTest, TheTrashOfTheCurrentMailbox) {
    // The mailbox may come with or without its final backslash; both forms must give exactly one
    // separator before "!Trash".
    for (const char* mailbox : {"Main.mb", "Main.mb\\"}) {
        host.currentMailbox = mailbox;
        EXPECT_EQ(commands::GetSpamTargetFolder(GoTrash), "Main.mb\\!Trash\\") << mailbox;
    }
    // Settings that move nothing have no target, which is expressed as an empty folder.
    EXPECT_EQ(commands::GetSpamTargetFolder(NoMove), "");
    EXPECT_EQ(commands::GetSpamTargetFolder(AddHeader), "");
}

TEST_F(BsfilterCommandsTest, JudgeOneMailReportsEachVerdict) {
    struct Case {
        const char* exit;
        const char* raise;
        unsigned text;
        std::vector<std::string> story;
    };
    const std::string kept = LoadMessage(IDS_EXPLAIN_COMMAND_KEPT);
    const std::string arrivedFailed = LoadMessage(IDS_EXPLAIN_ARRIVAL_FAILED);
    const Case cases[] = {
        {"0", "", IDS_JUDGE_ONE_MAIL_SPAM,
         {LoadMessage(IDS_EXPLAIN_BSFILTER_SAYS_SPAM, "1.000000", "0.95"),
          LoadMessage(IDS_EXPLAIN_ARRIVAL_BSFILTER,
                      LoadMessage(IDS_EXPLAIN_ARRIVAL_MOVE, "Main.mb\\!Trash\\").c_str()),
          LoadMessage(IDS_EXPLAIN_COMMAND_MOVE, "Main.mb\\!Trash\\")}},
        {"1", "", IDS_JUDGE_ONE_MAIL_CLEAN,
         {LoadMessage(IDS_EXPLAIN_BSFILTER_SAYS_CLEAN, "0.000000", "0.95"), LoadMessage(IDS_EXPLAIN_ARRIVAL_CLEAN),
          kept}},
        {"2", "", IDS_JUDGE_ONE_MAIL_FAILED, {LoadMessage(IDS_EXPLAIN_BSFILTER_SAYS_NOTHING, 2), arrivedFailed, kept}},
        // An uncaught error also ends with exit code 1: no verdict, never "clean".
        {"1", "casino", IDS_JUDGE_ONE_MAIL_FAILED,
         {LoadMessage(IDS_EXPLAIN_BSFILTER_SAYS_NOTHING, 1), arrivedFailed, kept}},
    };
    g_kestroProfile.SetDisableResultMsgbox(true);
    // What bsfilter reads is what incoming filtering hands it: no final "." line.
    host.Select(std::string(kSpam) + ".\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.exit) + c.raise);
        stub.Set("EXIT", c.exit);
        stub.Set("RAISE_WORD", c.raise);
        folder.Write("files", "");
        Script({});
        OnJudgeOneMail(FakeHost::MainWindow(), 0);
        // First the story: what bsfilter says, what happens on arrival, what judge and process would do;
        // then the verdict and bsfilter's output, as a run without "--debug" prints it, then the steps.
        std::string shown = LoadMessage(IDS_JUDGE_ONE_MAIL_RESULT_CAPTION) + " | ";
        for (const std::string& line : c.story) shown += line + "\r\n";
        shown += "\r\n" + LoadMessage(c.text) + Status();
        EXPECT_EQ(Box().substr(0, shown.size()), shown);
        EXPECT_EQ(BoxIcon(), ui::Icon::None) << "a report of its own, not a message box";
        EXPECT_EQ(folder.Read("files"), std::string(kSpam, std::strlen(kSpam) - 2));
        EXPECT_EQ(Runs().back(), "--debug (message)");
        EXPECT_TRUE(std::filesystem::is_empty(folder.Native() / "work" / "Message")) << "the message's file is gone";
        // bsfilter's error trace stands between its output and the steps.
        const std::size_t at = *c.raise ? Box().find("\r\n\r\n", shown.size()) + 2 : shown.size();
        const std::string below = "\r\n" + LoadMessage(IDS_EXPLAIN_DECISION_HEADING);
        EXPECT_EQ(Box().substr(at, below.size()), below);
        if (*c.raise) {
            EXPECT_NE(Box().find(LoadMessage(IDS_EXPLAIN_BSFILTER_FAILED, 1)), std::string::npos) << Box();
        }
    }
    EXPECT_TRUE(host.calls.empty()) << "the message is not changed";
}

TEST_F(BsfilterCommandsTest, AMessageThatCannotBeWrittenIsJudgedOnStandardInput) {
    // A file where the messages' folder would be: the message goes to
    // bsfilter's standard input, and the exit code alone gives the verdict.
    std::filesystem::create_directories(folder.Native() / "work");
    folder.Write("work/Message", "");
    g_kestroProfile.SetDisableResultMsgbox(true);
    host.Select(kSpam);
    Script({});
    OnJudgeOneMail(FakeHost::MainWindow(), 0);
    EXPECT_EQ(Box().substr(0, Box().find('\r')), LoadMessage(IDS_JUDGE_ONE_MAIL_RESULT_CAPTION) + " | " +
                                                     LoadMessage(IDS_EXPLAIN_BSFILTER_SAYS_NO_PROBABILITY, "spam", "0.95"));
    EXPECT_NE(Box().find("\r\n" + LoadMessage(IDS_JUDGE_ONE_MAIL_SPAM) + "\r\n"), std::string::npos) << Box();
    EXPECT_EQ(Runs().back(), "--debug");
    EXPECT_EQ(folder.Read("input"), kSpam);
}

// A message file that cannot be deleted after its run (held by another
// program) is logged and left; a later judgement sweeps it, as it sweeps a
// crashed process's, and the next command the batch folder.
TEST_F(BsfilterCommandsTest, MessageFilesThatCannotBeDeletedAreSweptLater) {
    Logger::Instance().Configure("ERROR", folder.Core(), folder.Core("Tolvane.log"));
    std::filesystem::create_directories(folder.Native() / "work" / "Message");
    folder.Write("work/Message/j99999999.eml", "a crashed process's mail");
    stub.Set("SPAM_WORD", "casino");
    const auto filesIn = [&](const char* name) {
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(folder.Native() / "work" / name), {}));
    };
    platform::detail::SetDeleteHookForTests([](const std::string&) -> unsigned long { return 32; });
    EXPECT_EQ(bsfilter::JudgeMessage(kSpam, "", nullptr).verdict, bsfilter::Verdict::Spam);
    for (int i = 0; i < 3; ++i) host.Select(Mail("a" + std::to_string(i) + "@spam.test"));
    OnAddSpam(FakeHost::MainWindow(), 0);
    platform::detail::SetDeleteHookForTests(nullptr);
    EXPECT_EQ(filesIn("Message"), 2u);
    EXPECT_EQ(BatchFilesLeft(), 2u);
    const std::string log = folder.Read("Tolvane.log");
    for (const char* function : {"JudgeMessage()", "BatchFolder()"}) {
        EXPECT_NE(log.find(std::string(function) + ": DeleteFile(): LastError: [32], path: ["), std::string::npos)
            << log;
    }

    EXPECT_EQ(bsfilter::JudgeMessage(kClean, "", nullptr).verdict, bsfilter::Verdict::Clean);
    EXPECT_EQ(filesIn("Message"), 0u);
    Script({ui::Answer::Ok, ui::Answer::Ok});
    OnAddSpam(FakeHost::MainWindow(), 0);
    EXPECT_EQ(BatchFilesLeft(), 0u);
    Logger::Instance().Configure("ERROR", "", "");
}

TEST_F(BsfilterCommandsTest, RemoveSpamHeaderCountsTheChanged) {
    g_kestroProfile.SetDontRemoveSpamHeader(true);  // not for this command
    host.Select(kTagged);
    host.Select(kClean);
    host.SelectUndeliverable();
    OnRemoveSpamHeader(FakeHost::MainWindow(), 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"SetSource mail0"}));
    // Three selected, one changed: the clean message has no such header, and the undeliverable one
    // has no text to edit.
    EXPECT_EQ(Box(), LoadMessage(IDS_REMOVE_SPAM_HEADER_RESULT_CAPTION) + " | " +
                         LoadMessage(IDS_REMOVE_SPAM_HEADER_RESULT, 3, 1));
    EXPECT_EQ(folder.Read("args"), "") << "bsfilter is not run";
}

TEST_F(BsfilterCommandsTest, LearningInGrowingBatches) {
    // A crashed command's files are cleared when the next one starts.
    std::filesystem::create_directories(folder.Native() / "work" / "Batch");
    folder.Write("work/Batch/m0009.eml", "old mail");
    std::string batched;
    for (int i = 0; i < 7; ++i) {
        const std::string source = "X-Tolvane: spam\r\n" + Mail("n" + std::to_string(i) + "@friend.test");
        host.Select(source);
        if (i > 0) batched += source;
    }
    OnAddClean(FakeHost::MainWindow(), 0);

    EXPECT_EQ(Runs(), (std::vector<std::string>{"--add-clean", "--show-process --add-clean " + Files(6), "--update",
                                                "--show-db-status"}));
    EXPECT_EQ(folder.Read("files"), batched) << "the files hold the messages' exact bytes";
    EXPECT_EQ(host.calls.size(), 7u);
    EXPECT_EQ(host.Source(6), Mail("n6@friend.test"));
    for (const std::string& step : {"progress step 14% [" + LoadMessage(IDS_PROGRESS_COUNT, 1, 7) + "]",
                                    "progress step 100% [" + LoadMessage(IDS_PROGRESS_COUNT, 7, 7) + "]"}) {
        EXPECT_NE(std::find(Transcript().begin(), Transcript().end(), step), Transcript().end()) << step;
    }
    EXPECT_EQ(Box(), LoadMessage(IDS_LEARN_RESULT_CAPTION) + " | " + LoadMessage(IDS_LEARN_RESULT, 7, "--add-clean") +
                         Status());
    EXPECT_EQ(BatchFilesLeft(), 0u);
}

TEST_F(BsfilterCommandsTest, AFailedLearningBatchCountsWhatBsfilterTook) {
    // The second batch (a1..a6) dies on its fifth message: its first four
    // were taken and count with their side effects, the one it died on fails
    // as it would alone, and the last goes to bsfilter again, alone.
    struct Case {
        const char* stubSetting;
        const char* taken;  // what bsfilter read, after a1..a4
    };
    const Case cases[] = {
        // It names a5, then fails to store its tokens: a5 was the last named.
        {"RAISE_WORD", "poison"},
        // a5's file is gone: it fails opening it, after naming a4.
        {"VANISH_WORD", nullptr},
    };
    g_kestroProfile.SetRemoveSpamFromWhiteList(true);
    std::string listed;
    for (int i = 0; i < 7; ++i) listed += "a" + std::to_string(i) + "@spam.test\t\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stubSetting);
        for (const char* record : {"args", "taken", "imported"}) folder.Write(record, "");
        stub.Set(c.stubSetting, "poison");
        g_whiteList.Parse(listed);
        host.ClearSelection();
        for (int i = 0; i < 7; ++i) host.Select(Mail("a" + std::to_string(i) + "@spam.test", i == 5 ? "poison" : "s"));
        Script({ui::Answer::Ok, ui::Answer::Ok});
        OnAddSpam(FakeHost::MainWindow(), 0);
        // bsfilter did not count the four it took: their count is imported.
        EXPECT_EQ(Runs(), (std::vector<std::string>{"--add-spam", "--show-process --add-spam " + Files(6),
                                                    "--import-spam", "--add-spam", "--update", "--show-db-status"}));
        EXPECT_EQ(folder.Read("taken"), Mail("a1@spam.test") + Mail("a2@spam.test") + Mail("a3@spam.test") +
                                            Mail("a4@spam.test") + (c.taken ? Mail("a5@spam.test", c.taken) : ""))
            << "each message taken from a file once";
        EXPECT_EQ(folder.Read("imported"), "C .internal file_count 4\n") << "the count of the four learned, not of a5";
        EXPECT_EQ(folder.Read("WhiteList.txt"), "a5@spam.test\t\r\n");
        EXPECT_EQ(Box(), LoadMessage(IDS_LEARN_RESULT_CAPTION) + " | " +
                             LoadMessage(IDS_LEARN_RESULT, 6, "--add-spam") + "\r\n" +
                             LoadMessage(IDS_LEARN_NOT_LEARNED, 1) + Status() +
                             LoadMessage(IDS_WHITE_LIST_TAKEN_OFF, 6,
                                         "a0@spam.test, a1@spam.test, a2@spam.test, a3@spam.test, a4@spam.test, "
                                         "a6@spam.test"));
        EXPECT_EQ(BatchFilesLeft(), 0u);
        stub.Set(c.stubSetting, "");
    }

    // The batch's first file is gone: the run names none and fails opening
    // it. That one is not learned, the rest go again and are.
    for (const char* record : {"args", "taken", "imported"}) folder.Write(record, "");
    stub.Set("VANISH_WORD", "poison");
    host.ClearSelection();
    g_whiteList.Parse(listed);
    for (int i = 0; i < 7; ++i) host.Select(Mail("a" + std::to_string(i) + "@spam.test", i == 1 ? "poison" : "s"));
    Script({ui::Answer::Ok, ui::Answer::Ok});
    OnAddSpam(FakeHost::MainWindow(), 0);
    EXPECT_EQ(Runs(), (std::vector<std::string>{"--add-spam", "--show-process --add-spam " + Files(6),
                                                "--show-process --add-spam m0002.eml m0003.eml m0004.eml m0005.eml "
                                                "m0006.eml",
                                                "--update", "--show-db-status"}));
    EXPECT_EQ(folder.Read("taken"), Mail("a2@spam.test") + Mail("a3@spam.test") + Mail("a4@spam.test") +
                                        Mail("a5@spam.test") + Mail("a6@spam.test"));
    EXPECT_EQ(folder.Read("imported"), "");
    EXPECT_EQ(folder.Read("WhiteList.txt"), "a1@spam.test\t\r\n");
    EXPECT_EQ(Box(), LoadMessage(IDS_LEARN_RESULT_CAPTION) + " | " + LoadMessage(IDS_LEARN_RESULT, 6, "--add-spam") +
                         "\r\n" + LoadMessage(IDS_LEARN_NOT_LEARNED, 1) + Status() +
                         LoadMessage(IDS_WHITE_LIST_TAKEN_OFF, 6,
                                     "a0@spam.test, a2@spam.test, a3@spam.test, a4@spam.test, a5@spam.test, "
                                     "a6@spam.test"));
    EXPECT_EQ(BatchFilesLeft(), 0u);
    stub.Set("VANISH_WORD", "");

    // A failed run that names no message and no file counts for none, as
    // before, and is not run again.
    folder.Write("args", "");
    stub.Set("EXIT_FOR", "--show-process=1");
    host.ClearSelection();
    g_whiteList.Parse(listed);
    for (int i = 0; i < 3; ++i) host.Select(Mail("a" + std::to_string(i) + "@spam.test"));
    Script({ui::Answer::Ok, ui::Answer::Ok});
    OnAddSpam(FakeHost::MainWindow(), 0);
    EXPECT_EQ(Runs(), (std::vector<std::string>{"--add-spam", "--show-process --add-spam m0001.eml m0002.eml",
                                                "--update", "--show-db-status"}));
    EXPECT_EQ(Box(), LoadMessage(IDS_LEARN_RESULT_CAPTION) + " | " + LoadMessage(IDS_LEARN_RESULT, 1, "--add-spam") +
                         "\r\n" + LoadMessage(IDS_LEARN_NOT_LEARNED, 2) + Status() +
                         LoadMessage(IDS_WHITE_LIST_TAKEN_OFF, 1, "a0@spam.test"));
}

TEST_F(BsfilterCommandsTest, AFailedUnlearningRunTakesNoCountBelowZero) {
    // The second batch (a1..a6) of "--sub-spam" dies on its fifth message:
    // the four before it were taken off, but bsfilter, which never counts
    // below 0, holds only what its status says.
    struct Case {
        const char* learned;  // "CLEAN SPAM" as the status shows them
        std::vector<std::string> repair;
        const char* imported;
    };
    const Case cases[] = {
        {"9 7", {"--show-db-status", "--import-spam"}, "C .internal file_count -4\n"},
        {"9 2", {"--show-db-status", "--import-spam"}, "C .internal file_count -2\n"},
        {"9 0", {"--show-db-status"}, ""},
    };
    stub.Set("RAISE_WORD", "poison");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.learned);
        for (const char* record : {"args", "imported"}) folder.Write(record, "");
        stub.Set("LEARNED", c.learned);
        host.ClearSelection();
        for (int i = 0; i < 7; ++i) host.Select(Mail("a" + std::to_string(i) + "@spam.test", i == 5 ? "poison" : "s"));
        Script({ui::Answer::Ok, ui::Answer::Ok});
        OnSubSpam(FakeHost::MainWindow(), 0);
        std::vector<std::string> runs = {"--sub-spam", "--show-process --sub-spam " + Files(6)};
        runs.insert(runs.end(), c.repair.begin(), c.repair.end());
        runs.insert(runs.end(), {"--sub-spam", "--update", "--show-db-status"});
        EXPECT_EQ(Runs(), runs);
        EXPECT_EQ(folder.Read("imported"), c.imported);
    }
    stub.Set("LEARNED", "");
}

TEST_F(BsfilterCommandsTest, AWhiteListThatCannotBeSavedIsReportedAfterTheResult) {
    g_kestroProfile.SetRemoveSpamFromWhiteList(true);
    g_whiteList.Parse("s@spam.test\t\r\n");
    std::filesystem::create_directory(folder.Native() / "WhiteList.txt.tmp");
    for (auto command : {OnAddSpam, OnProcessAsSpam, OnJudgeAndProcess}) {
        stub.Set("SPAM_WORD", command == OnJudgeAndProcess ? "casino" : "");
        g_whiteList.Parse("s@spam.test\t\r\n");
        host.ClearSelection();
        host.Select(kSpam);
        Script({ui::Answer::Ok, ui::Answer::Ok, ui::Answer::Ok});
        command(FakeHost::MainWindow(), 0);
        const std::vector<ui::MessageBoxRecord>& boxes = userInterface->MessageBoxes();
        ASSERT_EQ(boxes.size(), 3u);
        EXPECT_EQ(boxes[1].icon, ui::Icon::Information) << "the result comes first";
        const std::string taken = "\r\n" + LoadMessage(IDS_WHITE_LIST_TAKEN_OFF, 1, "s@spam.test");
        EXPECT_EQ(boxes[1].text.substr(boxes[1].text.size() - std::min(boxes[1].text.size(), taken.size())), taken)
            << "and names the entry that went";
        EXPECT_EQ(boxes[2].text, LoadMessage(IDS_LIST_SAVE_FAILED, g_whiteListFile.c_str()));
        EXPECT_EQ(boxes[2].icon, ui::Icon::Error);
        EXPECT_EQ(g_whiteList.Count(), 0) << "the sender stays off the list in memory";
    }
}

// A white list whose file cannot be read, at start-up and still when the
// command runs: the spam sender listed in the file cannot be taken off, and
// the box after the result says that the file's entries were not used.
TEST_F(BsfilterCommandsTest, AWhiteListNotReadIsReportedAfterTheResult) {
    g_kestroProfile.SetRemoveSpamFromWhiteList(true);
    folder.Write("WhiteList.txt", "s@spam.test\t\r\n");
    platform::detail::SetReadFailuresForTests(g_whiteListFile, 32, 100);
    LoadLiveLists(SettingsLock());
    for (auto command : {OnAddSpam, OnProcessAsSpam, OnJudgeAndProcess}) {
        stub.Set("SPAM_WORD", command == OnJudgeAndProcess ? "casino" : "");
        host.ClearSelection();
        host.Select(kSpam);
        Script({ui::Answer::Ok, ui::Answer::Ok, ui::Answer::Ok});
        command(FakeHost::MainWindow(), 0);
        const std::vector<ui::MessageBoxRecord>& boxes = userInterface->MessageBoxes();
        ASSERT_EQ(boxes.size(), 3u);
        EXPECT_EQ(boxes[1].icon, ui::Icon::Information) << "the result comes first";
        EXPECT_EQ(boxes[2].text, LoadMessage(IDS_LIST_UNREAD_NOT_USED) + "\r\n" +
                                     LoadMessage(IDS_LIST_UNREAD_NOT_SAVED, g_whiteListFile.c_str()));
        EXPECT_EQ(folder.Read("WhiteList.txt"), "s@spam.test\t\r\n");
    }
    platform::detail::SetReadFailuresForTests("", 0, 0);
    folder.Write("WhiteList.txt", "");
    LoadLiveLists(SettingsLock());
}

TEST_F(BsfilterCommandsTest, CancelStopsBetweenBatches) {
    for (int i = 0; i < 20; ++i) host.Select(kSpam);
    Script({ui::Answer::Ok, ui::Answer::Ok}, 2);
    OnAddSpam(FakeHost::MainWindow(), 0);
    EXPECT_EQ(Runs(), (std::vector<std::string>{"--add-spam", "--show-process --add-spam " + Files(8), "--update",
                                                "--show-db-status"}));
    EXPECT_EQ(Box(), LoadMessage(IDS_LEARN_RESULT_CAPTION) + " | " + LoadMessage(IDS_LEARN_RESULT, 9, "--add-spam") +
                         Status());
    EXPECT_EQ(BatchFilesLeft(), 0u);
}

TEST(TakenOffWhiteListTest, TheLineNamesTheFirstTenEntries) {
    testing_support::ModuleScope modules;
    g_ownModule = g_resourceModule = platform::MainProgramModule();
    std::vector<std::string> eleven;
    std::string ten;
    for (int i = 0; i < 11; ++i) {
        eleven.push_back("a" + std::to_string(i) + ".test");
        if (i < 10) ten += (i ? ", " : "") + eleven.back();
    }
    EXPECT_EQ(commands::WithTakenOffWhiteList("Done.\r\n", {}), "Done.\r\n");
    EXPECT_EQ(commands::WithTakenOffWhiteList("Done.", {"a.test", "b@c.test"}),
              "Done.\r\n" + LoadMessage(IDS_WHITE_LIST_TAKEN_OFF, 2, "a.test, b@c.test"));
    EXPECT_EQ(commands::WithTakenOffWhiteList("Done.\r\n", eleven),
              "Done.\r\n" + LoadMessage(IDS_WHITE_LIST_TAKEN_OFF_MORE, 11, ten.c_str()));
}

// Each batch is sized by what the run before it took: the messages beyond
// the first share what the run took beyond a start (the shortest run so far),
// and the next batch gets as many as fit in the second less a start, at most
// eight times as many as the run before and no more than fit on the command line.
TEST(MailBatchesTest, TheNextBatchFitsASecond) {
    struct Case {
        std::size_t size;
        std::uint64_t elapsedMs;
        std::uint64_t startMs;
        std::size_t limit;
        std::size_t next;
    };
    const Case cases[] = {
        {1, 120, 120, 1000, 8},     // one message tells nothing of a message's cost
        {8, 90, 100, 1000, 64},     // nor a run no longer than a start
        {8, 170, 100, 1000, 64},    // 10 ms a message: 91 would fit, eight times 8 is the most
        {64, 730, 100, 1000, 91},   // 10 ms a message
        {128, 2640, 100, 1000, 46}, // 20 ms a message: a run that took too long makes the next smaller
        {8, 2070, 2000, 1000, 51},  // a start slower than the goal: half a second for the messages
        {64, 730, 100, 20, 20},     // the command line's room
        {2, 10100, 100, 1000, 1},   // never none
    };
    for (const Case& c : cases) {
        EXPECT_EQ(commands::NextBatchSize(c.size, c.elapsedMs, c.startMs, c.limit), c.next)
            << c.size << " in " << c.elapsedMs << " ms";
    }
}

TEST_F(BsfilterCommandsTest, BatchesAreSizedByWhatEachRunTook) {
    // The runs take 100, 1500 and 300 ms, and 100 ms each after them.
    static std::uint64_t now;
    static int reads;
    now = 0;
    reads = 0;
    platform::detail::SetMonotonicSourceForTests([] {
        static const std::uint64_t elapsed[] = {100, 1500, 300};
        const int run = reads / 2;
        if (reads++ % 2 == 1) now += run < 3 ? elapsed[run] : 100;
        return now;
    });
    for (int i = 0; i < 40; ++i) host.Select(kSpam);
    OnAddSpam(FakeHost::MainWindow(), 0);
    // 1 in 100 ms, the start; 8 in 1500 ms, 200 ms a message; 5 in 300 ms, 50 ms a message; 19 no longer than a start.
    const std::string learn = "--show-process --add-spam ";
    EXPECT_EQ(Runs(), (std::vector<std::string>{"--add-spam", learn + Files(8), learn + Files(5), learn + Files(19),
                                                learn + Files(7), "--update", "--show-db-status"}));
    EXPECT_EQ(Box(), LoadMessage(IDS_LEARN_RESULT_CAPTION) + " | " + LoadMessage(IDS_LEARN_RESULT, 40, "--add-spam") +
                         Status());
}

TEST_F(BsfilterCommandsTest, BatchesFitTheCommandLine) {
    // A longer database path leaves room for three files after the option and
    // one byte short of a fourth: the batches grow 1, 3, 3, and the runner's
    // cut never takes a file name.
    const std::size_t pathBytes = std::strlen("m0001.eml") + 3;
    const std::size_t free = BsfilterArgumentRoom() - std::strlen("--show-process --add-spam");
    g_bsfilterDb += std::string(free - 4 * pathBytes + 1, 'd');
    ASSERT_EQ(BsfilterArgumentRoom() - std::strlen("--show-process --add-spam"), 4 * pathBytes - 1);
    for (int i = 0; i < 7; ++i) host.Select(kSpam);
    OnAddSpam(FakeHost::MainWindow(), 0);
    EXPECT_EQ(Runs(), (std::vector<std::string>{"--add-spam", "--show-process --add-spam " + Files(3),
                                                "--show-process --add-spam " + Files(3), "--update",
                                                "--show-db-status"}));
    EXPECT_EQ(Box(), LoadMessage(IDS_LEARN_RESULT_CAPTION) + " | " + LoadMessage(IDS_LEARN_RESULT, 7, "--add-spam") +
                         Status());
}

TEST_F(BsfilterCommandsTest, JudgingBatchesGiveTheVerdictsOfSingleRuns) {
    // An output that cannot be mapped makes a batch with spam run again message
    // by message; a batch without spam still agrees (exit 1, no name).
    struct Case {
        const char* mute;
        std::vector<std::string> runs;
    };
    const std::string six = "--list-spam " + Files(6);
    const Case cases[] = {
        {"0", {"(message)", six}},
        {"1", {"(message)", six, "(message)", "(message)", "(message)", "(message)", "(message)", "(message)"}},
    };
    g_kestroProfile.SetSetReadToSpamMail(true);
    stub.Set("SPAM_WORD", "casino");
    std::vector<std::string> firstCalls;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mute);
        stub.Set("LIST_MUTE", c.mute);
        folder.Write("args", "");
        host.ClearSelection();
        host.calls.clear();
        for (const char* source : {kSpam, kClean, kSpam, kClean, kClean, kSpam, kTagged}) host.Select(source);
        Script({ui::Answer::Ok, ui::Answer::Ok});
        OnJudgeAndProcess(FakeHost::MainWindow(), 0);
        EXPECT_EQ(Runs(), c.runs);
        const std::vector<std::string>& calls = host.calls;
        const std::string move = "MoveMessages mail0|mail2|mail5|mail6 -> Main.mb\\!Trash\\ copy=0";
        EXPECT_NE(std::find(calls.begin(), calls.end(), move), calls.end());
        if (firstCalls.empty()) firstCalls = calls;
        EXPECT_EQ(calls, firstCalls);
        EXPECT_EQ(Box(), LoadMessage(IDS_JUDGE_AND_PROCESS_RESULT_CAPTION) + " | " +
                             LoadMessage(IDS_JUDGE_AND_PROCESS_RESULT, 7, 4));
        EXPECT_EQ(BatchFilesLeft(), 0u);
    }
}

// bsfilter dies part-way through a batch: a file removed between its
// writing and the run, or a message it cannot read even alone. Each message
// gets the verdict a run of its own gives, and the rest of the batch costs one
// more run.
TEST_F(BsfilterCommandsTest, JudgingABatchThatDiesPartWay) {
    struct Case {
        const char* stubSetting;
        std::vector<std::string> runs;
        const char* moved;
        int unjudged;
    };
    const std::string six = "--list-spam " + Files(6);
    const std::string rest = "--list-spam m0005.eml m0006.eml";
    const Case cases[] = {
        // The fifth message's file vanishes: bsfilter judged the three before
        // it in its batch, the fifth is judged from its text, the last two together.
        {"VANISH_WORD", {"(message)", six, "(message)", rest}, "mail0|mail2|mail4|mail5", 0},
        // The fifth message breaks bsfilter also alone: a failed run counts as
        // clean, and the result says one could not be judged.
        {"RAISE_WORD", {"(message)", six, "(message)", rest}, "mail0|mail2|mail5", 1},
    };
    stub.Set("SPAM_WORD", "casino");
    const std::string fifth = "From: Spammer <s@spam.test>\r\nSubject: win\r\n\r\ncasino trouble\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stubSetting);
        stub.Set(c.stubSetting, "trouble");
        folder.Write("args", "");
        host.ClearSelection();
        host.calls.clear();
        for (const std::string& source : {std::string(kSpam), std::string(kClean), std::string(kSpam),
                                          std::string(kClean), fifth, std::string(kSpam), std::string(kClean)}) {
            host.Select(source);
        }
        Script({ui::Answer::Ok, ui::Answer::Ok});
        OnJudgeAndProcess(FakeHost::MainWindow(), 0);
        EXPECT_EQ(Runs(), c.runs);
        const std::string move = "MoveMessages " + std::string(c.moved) + " -> Main.mb\\!Trash\\ copy=0";
        EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), move), host.calls.end());
        const int spam = c.unjudged ? 3 : 4;
        EXPECT_EQ(Box(), LoadMessage(IDS_JUDGE_AND_PROCESS_RESULT_CAPTION) + " | " +
                             LoadMessage(IDS_JUDGE_AND_PROCESS_RESULT, 7, spam) +
                             (c.unjudged ? "\r\n" + LoadMessage(IDS_JUDGE_AND_PROCESS_UNJUDGED, c.unjudged) : ""));
        EXPECT_EQ(BatchFilesLeft(), 0u);
        stub.Set(c.stubSetting, "");
    }
}

TEST(MailEditsTest, CutHeaderField) {
    struct Case {
        const char* name;
        const char* text;
        const char* cut;  // null: nothing found
    };
    // Names match in any letter case and as a whole, and continuation lines starting with a tab or
    // space go with their field. Of two equal fields only the first is cut. The search ends at the
    // blank line, and a text without one has no header block, so nothing is found in it.
    const Case cases[] = {
        {"X-Tolvane", "A: 1\r\nx-tOLVANE: spam\r\n\tmore\r\n more\r\nB: 2\r\n\r\nbody", "A: 1\r\nB: 2\r\n\r\nbody"},
        {"X-Tolvane", "X-Tolvane: a\r\nX-Tolvane: b\r\n\r\n", "X-Tolvane: b\r\n\r\n"},
        {"X-Tolvane", "A: 1\r\n\r\nX-Tolvane: in the body\r\n", nullptr},
        {"X-Tolvane", "X-Tolvane: no header block\r\n", nullptr},
        {"X-Tolvane", "X-Tolvanes: longer name\r\n\r\n", nullptr},
        {"", "X-: empty\r\n\r\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A known starting value, to show that the output string is left alone when nothing is
        // found.
        std::string out = "untouched";
        const std::string text = c.text;
        EXPECT_EQ(commands::CutHeaderField(c.name, text.c_str(), text.size(), &out), c.cut != nullptr);
        EXPECT_EQ(out, c.cut ? c.cut : "untouched");
    }
}

// The line goes in front of the whole text. It is refused when the header block already has the
// field in any letter case; the same words in the body do not count.
TEST(MailEditsTest, InsertHeaderLineNeverMarksTwice) {
    const std::string line = "X-Tolvane: spam\r\n";
    std::string out;
    const std::string plain = "A: 1\r\n\r\nX-Tolvane: only in the body\r\n";
    EXPECT_TRUE(commands::InsertHeaderLine(line, plain.c_str(), plain.size(), &out, "X-Tolvane"));
    EXPECT_EQ(out, line + plain);
    const std::string marked = "A: 1\r\nX-TOLVANE: yes\r\n\r\n";
    EXPECT_FALSE(commands::InsertHeaderLine(line, marked.c_str(), marked.size(), &out, "X-Tolvane"));
    // An empty text is refused as well, so a message without content does not turn into a lone
    // header line.
    EXPECT_FALSE(commands::InsertHeaderLine(line, "", 0, &out, "X-Tolvane"));
}

// An unsure message that the user or bsfilter finds spam carries the spam
// value instead of the unsure one, not both; a value of the user's own stays.
TEST_F(BsfilterCommandsTest, AnUnsureMessageFoundSpamLosesItsUnsureValue) {
    stub.Set("SPAM_WORD", "casino");
    g_kestroProfile.SetProcessSpamMail(AddHeader);
    g_kestroProfile.SetUnsureHeaderFieldBody("unsure");
    host.Select(std::string("x-tolvane: Unsure\r\n") + kSpam);
    host.Select(std::string("X-Tolvane: mine\r\n") + kSpam);
    OnJudgeAndProcess(FakeHost::MainWindow(), 0);
    EXPECT_EQ(host.Source(0), std::string("X-Tolvane: spam\r\n") + kSpam);
    EXPECT_EQ(host.Source(1), std::string("X-Tolvane: mine\r\n") + kSpam);
}

}  // namespace
