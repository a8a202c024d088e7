// The batches a command hands bsfilter: their folder and the files left in it,
// their sizes grown by what each run took and bounded by the command line,
// what a failed learning run took, and the verdicts of a judging batch,
// also one that dies part-way.
#include "BsfilterCommandTest.h"

#include "LoadMessage.h"
#include "bsfilter/Bsfilter.h"
#include "bsfilter/MessageJudgement.h"
#include "commands/BatchSizing.h"
#include "commands/LearnCommands.h"
#include "commands/SpamCommands.h"
#include "log/Logger.h"
#include "platform/Clock.h"
#include "platform/FileFaults.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using testing_support::FakeHost;

class MailBatchesTest : public testing_support::BsfilterCommandTest {};

// A message file that cannot be deleted after its run (held by another
// program) is logged and left; a later judgement sweeps it, as it sweeps a
// crashed process's, and the next command the batch folder.
TEST_F(MailBatchesTest, MessageFilesThatCannotBeDeletedAreSweptLater) {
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

TEST_F(MailBatchesTest, LearningInGrowingBatches) {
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

TEST_F(MailBatchesTest, AFailedLearningBatchCountsWhatBsfilterTook) {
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

TEST_F(MailBatchesTest, AFailedUnlearningRunTakesNoCountBelowZero) {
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

TEST_F(MailBatchesTest, CancelStopsBetweenBatches) {
    for (int i = 0; i < 20; ++i) host.Select(kSpam);
    Script({ui::Answer::Ok, ui::Answer::Ok}, 2);
    OnAddSpam(FakeHost::MainWindow(), 0);
    EXPECT_EQ(Runs(), (std::vector<std::string>{"--add-spam", "--show-process --add-spam " + Files(8), "--update",
                                                "--show-db-status"}));
    EXPECT_EQ(Box(), LoadMessage(IDS_LEARN_RESULT_CAPTION) + " | " + LoadMessage(IDS_LEARN_RESULT, 9, "--add-spam") +
                         Status());
    EXPECT_EQ(BatchFilesLeft(), 0u);
}

// Each batch is sized by what the run before it took: the messages beyond
// the first share what the run took beyond a start (the shortest run so far),
// and the next batch gets as many as fit in the second less a start, at most
// eight times as many as the run before and no more than fit on the command line.
TEST_F(MailBatchesTest, TheNextBatchFitsASecond) {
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

TEST_F(MailBatchesTest, BatchesAreSizedByWhatEachRunTook) {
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

TEST_F(MailBatchesTest, BatchesFitTheCommandLine) {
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

TEST_F(MailBatchesTest, JudgingBatchesGiveTheVerdictsOfSingleRuns) {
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
TEST_F(MailBatchesTest, JudgingABatchThatDiesPartWay) {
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

}  // namespace
