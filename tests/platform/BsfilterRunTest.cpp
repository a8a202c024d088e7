// One run of bsfilter as a child process, against the stand-in bsfilter.

#include "Locks.h"
#include "Paths.h"
#include "bsfilter/Bsfilter.h"
#include "bsfilter/MessageJudgement.h"
#include "config/Settings.h"
#include "log/Logger.h"
#include "platform/ChildProcess.h"
#include "platform/Files.h"

#include "support/Stub.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing_support::StubEnvironment;
using testing_support::StubPattern;
using testing_support::TempFolder;
using Clock = std::chrono::steady_clock;

// Drives RunBsfilter and ExecBsfilter with a stub program and compares what comes back with what
// the child recorded. The fixture points the process-wide bsfilter paths and the logger at a fresh
// temporary folder; a test then sets the stub's behaviour, makes its run and reads the evidence
// from that folder: "args" for the command line, "input" for the bytes received and "Tolvane.log"
// for the steps taken. Stub settings must be in place before the run they are meant for, and they
// stay in force for later runs of the same test until set again.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1) {
        parts.push_back(text.substr(start, end - start));
    }
    // Text that ends in a separator adds no empty last part, so a file of complete lines gives one
    // part a line. Empty parts in between are kept: "a\t\tb\t" gives "a", "" and "b".
    if (start < text.size()) parts.push_back(text.substr(start));
    return parts;
}

// Googletest builds a new fixture for each test, so the folder and the stub's settings start
// afresh, while the g_ variables and the logger belong to the whole process and have to be set and
// reset by hand.
class BsfilterRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_bsfilterExe = testing_support::StubProgram();
        // Core() gives a path in the form the program's own code takes, with backslashes and
        // double-byte names; Native() gives the same place as the file system of the platform
        // names it. Settings take the first, the stub's record folder the second.
        g_bsfilterScript = folder.Core("bsfilter");
        g_bsfilterDb = folder.Core("bsfilterdb");
        g_bsfilterConfig = folder.Core("bsfilter.conf");
        stub.Set("RECORD", folder.Native().string());
        // DEBUG is needed because several tests look for lines of the log to see what a run did
        // inside.
        Logger::Instance().Configure("DEBUG", folder.Core(), folder.Core("Tolvane.log"));
    }
    void TearDown() override {
        // The logger outlives the fixture, so it is turned away from the folder here, before the
        // `folder` member is destroyed.
        Logger::Instance().Configure("ERROR", "", "");
        // Some tests switch to script mode. The profile is global, so without this the next test
        // would start in that mode.
        g_execBsfilterScriptProfile.SetDefaults();
    }

    // A null `input` means that the child gets no input pipe, and a null `output` that its output
    // is not collected. The default `limits` are those of RunLimits itself; tests of time pass
    // their own.
    int Run(const char* input, std::size_t length, std::string* output, const std::string& option = "",
            const bsfilter::detail::RunLimits& limits = {}) {
        const std::string command = bsfilter::detail::FormatBsfilterCommand(false, "") + " " + option;
        return bsfilter::detail::RunBsfilter(command, input, length, output, limits);
    }

    /// Each run's arguments as the stub saw them.
    std::vector<std::vector<std::string>> RecordedRuns() const {
        // The stub adds one line a run, with tabs between the arguments, so an argument with
        // spaces comes back as one part. The number of lines also tells how often the program
        // really started.
        std::vector<std::vector<std::string>> runs;
        for (const std::string& line : SplitAt(folder.Read("args"), '\n')) runs.push_back(SplitAt(line, '\t'));
        return runs;
    }

    std::string Native(const std::string& name) const { return (folder.Native() / name).string(); }

    TempFolder folder;
    StubEnvironment stub;
};

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST_F(BsfilterRunTest, ExitCodeOutputAndInput) {
    struct Case {
        const char* name;
        bool withInput;
        std::string input;
        bool withOutput;
        std::string exitCode;
        int expected;
    };
    static const char kBinary[] = "From: a\r\n\r\n\0body\x82\xa0\xff\r\n";
    // The length is given because the bytes hold a NUL: from the pointer alone the string would
    // stop there, after 11 of its 21 bytes. The 1 taken off is the literal's own terminator.
    const std::string binary(kBinary, sizeof kBinary - 1);
    const Case cases[] = {
        {"message in, clean", true, "Subject: x\r\n\r\nbody\r\n", true, "1", 1},
        {"empty input", true, "", true, "0", 0},
        {"binary input", true, binary, true, "0", 0},
        {"no input, output", false, "", true, "0", 0},
        {"input, no output", true, "text", false, "1", 1},
        {"no input, no output", false, "", false, "3", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A run that never wrote the file would leave this text and fail the comparison below.
        // That matters most for the empty input, where an absent record could pass for an empty
        // one.
        folder.Write("input", "(not read)");
        stub.Set("EXIT", c.exitCode);
        // Without a pipe the stub would read the test's own standard input.
        stub.Set("READ", c.withInput ? "1" : "0");
        stub.Set("OUTPUT", c.withOutput ? "out\n" : "");
        stub.Set("STDERR", c.withOutput ? "err\n" : "");
        std::string output = "kept ";
        // data() of an empty string is not null, so "empty input" still asks for a pipe, one that
        // ends at once, and stays a different case from "no input".
        const int result = Run(c.withInput ? c.input.data() : nullptr, c.input.size(), c.withOutput ? &output : nullptr);
        EXPECT_EQ(result, c.expected);
        if (c.withOutput) {
            // Three things are fixed here: output is appended to what the string held, standard
            // error goes into the same string, and the order of writing is kept.
            EXPECT_EQ(output, "kept out\nerr\n");
        }
        if (c.withInput) {
            EXPECT_EQ(folder.Read("input"), c.input);
        }
    }
}

TEST_F(BsfilterRunTest, CommandLineReachesTheChildWhole) {
    // Spaces, "%" and a double-byte character whose trail byte is a backslash.
    g_bsfilterDb = folder.Core("db 100%s %d \x95\x5c");
    std::string output;
    ASSERT_EQ(Run(nullptr, 0, &output, "--show-db-status"), 0);
    // A script-mode line: the interpreter, then the script.
    const std::string script = bsfilter::detail::FormatBsfilterCommand(true, g_bsfilterExe) + " --update";
    ASSERT_EQ(bsfilter::detail::RunBsfilter(script, nullptr, 0, &output, {}), 0);

    const auto runs = RecordedRuns();
    ASSERT_EQ(runs.size(), 2u);
#ifdef _WIN32
    // The child sees the name in the platform's encoding, so the expected bytes differ. The trail
    // byte 5C ends the path, where code that looks at single bytes would take it for a separator
    // or an escape.
    const std::string db = Native("db 100%s %d ") + "\x95\x5c";
#else
    const std::string db = Native("db 100%s %d ") + "\xe8\xa1\xa8";  // the same character in UTF-8
#endif
    // Comparing the whole list also catches a path broken at its spaces: the two in the folder's
    // name would turn one argument into three. The "%s" and "%d" must arrive unexpanded.
    EXPECT_EQ(runs[0], (std::vector<std::string>{"--homedir", db, "--config-file", Native("bsfilter.conf"),
                                                 "--show-db-status"}));
    EXPECT_EQ(runs[1], (std::vector<std::string>{Native("bsfilter"), "--homedir", db, "--config-file",
                                                 Native("bsfilter.conf"), "--update"}));
}

// Counts matches that do not overlap: "aa" is found once in "aaa". `part` must not be empty, as
// the search would then never move on.
std::size_t CountOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

TEST_F(BsfilterRunTest, AProgramThatCannotStartIsTriedOnceMoreThenGivesMinusOne) {
    g_bsfilterExe = folder.Core("missing.exe");
    std::string output;
    const std::string input = "message";
    bsfilter::detail::RunLimits limits;
    // The short pause keeps the test quick, and its value appears in the log line that is counted
    // below.
    limits.restartPauseMs = 10;
    EXPECT_EQ(Run(input.data(), input.size(), &output, "", limits), -1);
    EXPECT_EQ(output, "");
    const std::string log = folder.Read("Tolvane.log");
    // The log names the system call, which differs by platform, so the name is taken from
    // ChildCalls(). Two failures with one notice of a new start show that the second failure is
    // final.
    EXPECT_EQ(CountOf(log, std::string(platform::ChildCalls().createProcess) + ": LastError: ["), 2u);
    EXPECT_EQ(CountOf(log, "the child did not start; once more in 10 ms."), 1u);
    EXPECT_NE(log.find("end result: [-1]."), std::string::npos);
}

// A start that fails for a moment (the program is held, or not there yet)
// costs the run nothing: the second start runs it with all its input.
TEST_F(BsfilterRunTest, AStartThatFailsOnceIsMadeAgainAndTheRunGoesOn) {
    g_bsfilterExe = folder.Core("late.exe");
    std::string program = testing_support::StubProgram();
    for (char& c : program) {
        // The path is handed to std::filesystem below, which takes a backslash for a separator on
        // Windows only; a forward slash works on both.
        if (c == '\\') c = '/';
    }
    const std::string failedStart = std::string(platform::ChildCalls().createProcess) + ": LastError: [";
    // The program comes once the first start has failed, well within the pause.
    std::thread arrival([&] {
        // The deadline lets the thread finish even if the awaited line never comes, so that join()
        // below cannot wait for ever.
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
        while (folder.Read("Tolvane.log").find(failedStart) == std::string::npos && Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::filesystem::copy_file(program, folder.Native() / "late.exe");
    });
    bsfilter::detail::RunLimits limits;
    // The thread looks at the log every 10 ms, which leaves nearly the whole 3000 ms for copying
    // the program before the second start.
    limits.restartPauseMs = 3000;
    std::string output;
    const std::string input = "the whole message";
    const int result = Run(input.data(), input.size(), &output, "--show-db-status", limits);
    // The thread uses locals of this test by reference, and destroying a thread that is not joined
    // ends the process. So nothing that can return early, such as an ASSERT, may stand between its
    // creation and this line.
    arrival.join();

    EXPECT_EQ(result, 0);
    EXPECT_EQ(folder.Read("input"), input);
    // One recorded run and one logged failure: the first start ran nothing, and the second took
    // the input from its first byte.
    EXPECT_EQ(RecordedRuns().size(), 1u);
    const std::string log = folder.Read("Tolvane.log");
    EXPECT_EQ(CountOf(log, failedStart), 1u);
    EXPECT_NE(log.find("end result: [0]."), std::string::npos);
}

// A batch's run goes in the batch's folder and names its files without one;
// the program is still found from this process's folder. The folder's name
// has a space and a double-byte character whose trail byte is a backslash.
TEST_F(BsfilterRunTest, AChildRunsInTheFolderItIsGiven) {
    const std::string batch = folder.Core("batch \x95\x5c");
    ASSERT_TRUE(platform::MakeSureDirectoryPathExists(batch + "\\").ok);
    ASSERT_TRUE(bsfilter::WriteMessageFile(batch + "\\m0001.eml", "Subject: batch\r\n\r\nbody\r\n", "test"));
    std::filesystem::create_directories(folder.Native() / "bin");
    std::string program = testing_support::StubProgram();
    std::replace(program.begin(), program.end(), '\\', '/');
    std::filesystem::copy_file(program, folder.Native() / "bin" / "bsfilter.exe");
    const std::filesystem::path before = std::filesystem::current_path();
    // The current folder belongs to the whole process. It is put back before the checks, and no
    // ASSERT stands in between that could leave later tests in this folder.
    std::filesystem::current_path(folder.Native());
    // This relative path holds from the test's folder but not from the batch folder, which has no
    // "bin". The run therefore works only if the program is looked up from the parent's folder.
    g_bsfilterExe = "bin\\bsfilter.exe";
    const std::string command = bsfilter::detail::FormatBsfilterCommand(false, "");
    std::string output;
    const int inFolder = bsfilter::detail::RunBsfilter(command + " \"m0001.eml\"", nullptr, 0, &output, {}, batch);
    bsfilter::detail::RunLimits limits;
    limits.restartPauseMs = 10;
    std::string missingOutput;
    // A folder that does not exist makes the start itself fail, so this run ends in -1 as one with
    // a missing program does, and the stub records nothing for it.
    const int missing = bsfilter::detail::RunBsfilter(command + " \"m0001.eml\"", nullptr, 0, &missingOutput, limits,
                                                      folder.Core("no such folder"));
    std::filesystem::current_path(before);

    EXPECT_EQ(inFolder, 0);
    EXPECT_NE(output.find("combined probability m0001.eml 1 "), std::string::npos) << output;
    // The stand-in writes its folder in UTF-8 on both platforms.
    EXPECT_EQ(folder.Read("folders"), Native("batch ") + "\xe8\xa1\xa8\n");
    // The command gave the bare name "m0001.eml", so these bytes show that the child opened it in
    // the batch folder.
    EXPECT_EQ(folder.Read("files"), "Subject: batch\r\n\r\nbody\r\n");
    EXPECT_EQ(missing, -1);
    EXPECT_EQ(RecordedRuns().size(), 1u);
}

TEST_F(BsfilterRunTest, LogLinesOfARun) {
    stub.Set("EXIT", "1");
    stub.Set("OUTPUT", "status text");
    std::string output;
    ASSERT_EQ(Run(nullptr, 0, &output, "--show-db-status"), 1);
    const platform::ChildCallNames& calls = platform::ChildCalls();
    const std::string log = folder.Read("Tolvane.log");
    const std::string command = bsfilter::detail::FormatBsfilterCommand(false, "") + " --show-db-status";
    // The search for each line starts where the last one was found, which checks the order as well
    // as the presence. After a miss the position stays, so the remaining lines are still checked.
    // The [11] is the length of "status text".
    std::size_t at = 0;
    for (const std::string& line : {std::string("ExecBsfilter(): begin."),
                                    std::string(calls.createProcess) + ": succeeded. command: [" + command + "].",
                                    std::string("ExecBsfilter(): pOutput->length(): [11].\r\nstatus text\r\n"),
                                    std::string(calls.exitCode) + ": succeeded. exitCode: [1].",
                                    std::string("ExecBsfilter(): end result: [1].")}) {
        const std::size_t found = log.find(line, at);
        EXPECT_NE(found, std::string::npos) << line;
        if (found != std::string::npos) at = found;
    }
    // A run without input starts no writer thread.
    EXPECT_EQ(log.find(calls.createThread), std::string::npos);
    EXPECT_EQ(log.find("WriteBsfilStdinThread()"), std::string::npos);
}

TEST_F(BsfilterRunTest, LargeInputAndOutputNeitherBlockNorGetLost) {
    // 4 MiB is far more than a pipe holds, so the writer blocks until the child reads or ends. In
    // the first case nothing is read, and the run must still come back with the child's exit code.
    const std::string bigInput = StubPattern(4u << 20);
    // Generous limits: a fault shows as a run that takes them up or fails.
    bsfilter::detail::RunLimits limits;
    limits.writerMs = 20000;
    limits.runMs = 40000;
    struct Case {
        const char* name;
        const char* read;
        long outputBytes;
    };
    const Case cases[] = {
        {"4 MiB input that the child never reads", "0", 10},
        {"1 MiB output, 4 MiB input read", "1", 1 << 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stub.Set("READ", c.read);
        stub.Set("OUTPUT_BYTES", std::to_string(c.outputBytes));
        folder.Write("input", "");
        std::string output;
        const Clock::time_point start = Clock::now();
        EXPECT_EQ(Run(bigInput.data(), bigInput.size(), &output, "", limits), 0);
        // 15 seconds lies below both limits, 20 for the writer and 40 for the run, so a run that
        // was freed only by a limit fails here even if its result is right.
        EXPECT_LT(SecondsSince(start), 15.0);
        EXPECT_EQ(output.size(), static_cast<std::size_t>(c.outputBytes));
        // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes of text.
        EXPECT_TRUE(output == StubPattern(static_cast<std::size_t>(c.outputBytes)));
        if (c.read[0] == '1') {
            EXPECT_TRUE(folder.Read("input") == bigInput);
        }
    }
}

TEST_F(BsfilterRunTest, AHungChildIsEndedAndTheRunFails) {
    bsfilter::detail::RunLimits limits;
    // The stub waits 60 seconds, far beyond this bound of 1.5, so the run can come back in time
    // only by ending the child.
    limits.runMs = 1500;
    stub.Set("DELAY_MS", "60000");
    stub.Set("READ", "0");
    const std::string input = StubPattern(4u << 20);
    struct Case {
        const char* name;
        bool withInput;
        bool withOutput;
    };
    const Case cases[] = {
        {"output collected", false, true},
        {"input blocked and output", true, true},
        {"input only", true, false},
        {"neither", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string output;
        const Clock::time_point start = Clock::now();
        EXPECT_EQ(Run(c.withInput ? input.data() : nullptr, input.size(), c.withOutput ? &output : nullptr, "", limits),
                  -1);
        const double seconds = SecondsSince(start);
        // The lower bound tells a run that waited from one that failed at its start, which also
        // gives -1. The upper bound lies far below the stub's own 60 seconds.
        EXPECT_GE(seconds, 1.0);
        EXPECT_LT(seconds, 10.0);
    }
    const std::string log = folder.Read("Tolvane.log");
    EXPECT_NE(log.find(std::string(platform::ChildCalls().terminateProcess) + ": succeeded."), std::string::npos);
}

// A run that writes the database is given its own bound; the judging runs keep theirs.
TEST_F(BsfilterRunTest, TheBoundIsPerRun) {
    stub.Set("DELAY_MS", "1500");
    // "--update" reads nothing; a child reading the standard input it was not
    // given would wait on whatever the test program's own input is.
    stub.Set("READ", "0");
    // Makes the same run with a different bound. The stub takes 1500 ms, so 500 ends it early with
    // -1 and 20000 lets it finish with 0; the call without a request, further down, must allow at
    // least that long by default.
    auto updateWithin = [](unsigned runMs) {
        BsfilterRunRequest run;
        run.options = "--update";
        run.runMs = runMs;
        return ExecBsfilter(run);
    };
    EXPECT_EQ(updateWithin(500), -1);
    EXPECT_EQ(updateWithin(20000), 0);
    EXPECT_EQ(ExecBsfilter(nullptr, 0, nullptr, "--update"), 0);
}

TEST_F(BsfilterRunTest, Availability) {
    struct Case {
        const char* name;
        bool useScript;
        const char* ruby;  // "stub": the stub program; a name: a file in the test folder
        bool exe, iconv, script;
        bool expected;
    };
    // Exe mode depends on the program and iconv.dll, script mode on the script and the
    // interpreter. The failing rows supply the files of the other mode, so an answer that looked
    // at the wrong set would show.
    const Case cases[] = {
        {"exe mode, both files", false, "", true, true, false, true},
        {"exe mode without iconv.dll", false, "", true, false, true, false},
        {"exe mode without the program", false, "", false, true, true, false},
        {"script mode, script and interpreter", true, "stub", false, false, true, true},
        {"script mode, empty interpreter path", true, "", true, true, true, false},
        {"script mode, interpreter missing", true, "ruby.exe", true, true, true, false},
        {"script mode, script missing", true, "stub", true, true, false, false},
        {"script mode, a folder for the interpreter", true, "folder", true, true, true, false},
    };
    std::filesystem::create_directories(folder.Native() / "folder");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that no file of an earlier row is still there.
        TempFolder files;
        for (const char* name : {"bsfilter.exe", "iconv.dll", "bsfilter"}) {
            // The names are told apart by one character: only "iconv.dll" starts with 'i', and at
            // index 8 "bsfilter.exe" has its dot where "bsfilter" has its terminating NUL.
            const bool present = name[0] == 'i' ? c.iconv : name[8] == '.' ? c.exe : c.script;
            if (present) files.Write(name, "x");
        }
        // A folder of the name does not count either.
        if (!c.iconv) std::filesystem::create_directories(files.Native() / "iconv.dll");
        // Turns the table's word into a path: "stub" is a program that exists, an empty word stays
        // an empty path, and another name lies in the fixture's folder, where "folder" is a
        // directory and "ruby.exe" is absent.
        const std::string ruby = std::string(c.ruby) == "stub" ? g_bsfilterExe
                                 : c.ruby[0] ? folder.Core(c.ruby)
                                             : std::string();
        g_execBsfilterScriptProfile.SetUseBsfilterScript(c.useScript);
        g_execBsfilterScriptProfile.SetRubyModulePath(ruby);
        EXPECT_EQ(IsBsfilterAvailable(files.Core("bsfilter.exe"), files.Core("bsfilter"), files.Core("iconv.dll")),
                  c.expected);
    }
}

TEST_F(BsfilterRunTest, OnlyTheOptionIsAFormat) {
    g_bsfilterDb = folder.Core("db%s%d%%n");
    g_bsfilterConfig = folder.Core("conf%s");
    const std::string message = "Subject: learn\r\n\r\nbody\r\n";
    std::string output;
    // The format "%s" must become "--add-spam" while the same signs in the two paths stay as they
    // are, "%%" included. Formatting the joined command line would use up the argument on the
    // database path.
    ASSERT_EQ(ExecBsfilter(message.data(), message.size(), &output, "%s", "--add-spam"), 0);
    // Script mode: the interpreter (here the stub) is given the script first.
    g_execBsfilterScriptProfile.SetUseBsfilterScript(true);
    g_execBsfilterScriptProfile.SetRubyModulePath(g_bsfilterExe);
    stub.Set("READ", "0");
    ASSERT_EQ(ExecBsfilter(nullptr, 0, nullptr, "--update"), 0);

    const auto runs = RecordedRuns();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], (std::vector<std::string>{"--homedir", Native("db%s%d%%n"), "--config-file", Native("conf%s"),
                                                 "--add-spam"}));
    EXPECT_EQ(runs[1], (std::vector<std::string>{Native("bsfilter"), "--homedir", Native("db%s%d%%n"),
                                                 "--config-file", Native("conf%s"), "--update"}));
    // The second run had READ at "0", so the file still holds what the first run received.
    EXPECT_EQ(folder.Read("input"), message);
}

TEST_F(BsfilterRunTest, CreateBsfilterConfigWritesTheDefaultLine) {
    // The old text is longer than the new, so a write that did not empty the file first would
    // leave its tail behind.
    folder.Write("bsfilter.conf", "# the user's own settings, much longer than the default line\r\nmax-line 100\r\n");
    CreateBsfilterConfig();
    EXPECT_EQ(folder.Read("bsfilter.conf"), "## bsfilter.conf\r\n");

    // A folder that does not exist: nothing is made, the failure is logged.
    g_bsfilterConfig = folder.Core("missing\\bsfilter.conf");
    CreateBsfilterConfig();
    EXPECT_FALSE(std::filesystem::exists(folder.Native() / "missing"));
    // With the folder missing there is no file to look at, so the failure is checked through the
    // log.
    EXPECT_NE(folder.Read("Tolvane.log").find("CreateFile(): LastError: ["), std::string::npos);
}

}  // namespace
