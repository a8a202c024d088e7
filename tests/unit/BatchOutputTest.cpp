// bsfilter's output about the files it was given by name, read as outside
// input: what a message can put into that output (its Message-ID, bare CRs,
// paths of its own) never makes a verdict or a learned file.
#include "bsfilter/BatchOutput.h"
#include "bsfilter/DbStatus.h"
#include "bsfilter/MessageJudgement.h"
#include "filter/IncomingDecision.h"
#include "filter/IncomingFilter.h"
#include "platform/ChildRun.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// The paths of three batch files as bsfilter prints them back.
std::vector<std::string> Paths() {
    std::vector<std::string> paths;
    for (int i = 1; i <= 3; ++i) paths.push_back(platform::ChildArgumentPath("C:\\a work\\Batch\\m000" + std::to_string(i) + ".eml"));
    return paths;
}

std::string Path(int i) { return Paths()[i - 1]; }
std::string Judged(int i) { return "combined probability " + Path(i) + " 1 0.500000\n"; }
// Storing a token too long for the database fails inside the step that named the file.
std::string StoreTrace(const char* lineEnd = "\n") {
    return std::string("/usr/bin/bsfilter:643:in `[]=': sdbm_store failed (SDBMError)") + lineEnd +
           "\tfrom /usr/bin/bsfilter:633:in `add_db'" + lineEnd + "\tfrom /usr/bin/bsfilter:2231:in `update_token_db_one'" +
           lineEnd;
}
std::string Trace(int i) { return "/usr/bin/bsfilter:326:in `open_ro': " + Path(i) + " is not file (RuntimeError)\n"; }

// What a "--list-spam" run says of each file: only whole lines count, only a
// judged file has a verdict, and exit code and verdicts must agree.
TEST(BatchOutput, JudgedFilesAreReadOnlyWhenCodeAndOutputAgree) {
    const std::string all = Judged(1) + Judged(2) + Judged(3);
    struct Case {
        int exitCode;
        std::string output;
        const char* verdicts;  // per file: 1 spam, 0 clean, - none
    };
    const Case cases[] = {
        {0, all + Path(2) + "\r\n", "010"},
        {0, Path(1) + "\n" + all + Path(3) + "\n", "101"},
        {1, all, "000"},
        {1, "combined probability " + Path(1) + " 1 0.1\r\ncombined probability " + Path(2) + " 1 0.2\r\n" + Judged(3), "000"},
        // Died on the second file: the first keeps its verdict.
        {1, Judged(1) + Trace(2) + Path(1) + "\n", "1--"},
        {1, Judged(1) + Trace(2), "0--"},
        // A bare CR ends no line: what follows it on the line is no verdict.
        {1, Judged(1) + "tokenizer body x\r" + Judged(2) + Judged(3), "0-0"},
        {0, all + "x\r" + Path(2) + "\n", "---"},
        // A line that merely ends with a path, or a name alone, is no verdict.
        {0, all + "error reading " + Path(2) + "\n", "---"},
        {0, all + "m0002.eml\n", "---"},
        {1, "combined probability " + Path(1) + "x 1 0.5\n" + Judged(2) + Judged(3), "-00"},
        // Spam without every file judged, or spam with exit code 1.
        {0, Path(2) + "\n", "---"},
        {1, all + Path(2) + "\n", "---"},
        {-1, all + Path(2) + "\n", "---"},
        {2, all, "---"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        std::string shown;
        for (const bsfilter::Verdict verdict : bsfilter::ReadJudgedFiles(Paths(), c.exitCode, c.output)) {
            shown += verdict == bsfilter::Verdict::Failed ? '-' : verdict == bsfilter::Verdict::Spam ? '1' : '0';
        }
        EXPECT_EQ(shown, c.verdicts);
    }
}

// A learning run names each file, with its language, just before it takes it,
// the file's path last and the sender's Message-ID before it.
TEST(BatchOutput, TakenFilesAreTheLastFieldOfWholeLines) {
    auto taken = [](int i, const char* language, const std::string& messageId = "<x@y>") {
        return "file " + std::string(language) + " - s 20261215211324  " + messageId + " " + Path(i) + "\n";
    };
    const struct {
        std::string output;
        std::size_t count;
        std::vector<std::string> languages;
        bool lastNamedFailed = false;
        bool firstUnread = false;
    } cases[] = {
        {"", 0, {"", "", ""}},
        {taken(1, "C") + taken(2, "ja") + Trace(3), 2, {"C", "ja", ""}},
        {taken(1, "C") + taken(2, "C") + taken(3, "C"), 3, {"C", "C", "C"}},
        {taken(2, "ja") + Trace(3), 2, {"", "ja", ""}},  // the first file was empty
        // Nothing named: the run failed on the first file when its error names
        // that file as a word, else before any file.
        {"error: " + Path(1) + "\n", 0, {"", "", ""}, false, true},
        {Trace(1), 0, {"", "", ""}, false, true},
        {"Permission denied @ rb_sysopen - " + Path(1) + " (Errno::EACCES)\r\n", 0, {"", "", ""}, false, true},
        {Trace(2), 0, {"", "", ""}},
        {"error: x" + Path(1) + "\nerror: " + Path(1) + "x\n", 0, {"", "", ""}},
        {"sdbm_store failed (SDBMError)\n", 0, {"", "", ""}},
        {taken(1, "C") + Trace(1), 1, {"C", "", ""}},
        {"file C - s 20261215211324  <x> " + Path(1) + "x\n", 0, {"", "", ""}},
        // A Message-ID holding a bare CR and a guessed path counts for nothing:
        // only the path bsfilter prints last does.
        {taken(1, "C", "<a\rfile C - s 0 <z> " + Path(3) + "\r>"), 1, {"C", "", ""}},
        {taken(1, "C", "<" + Path(3) + ">"), 1, {"C", "", ""}},
        {taken(1, "C", "<a@b>\r\nfile C - s 0 <z> " + Path(3)), 1, {"C", "", ""}},
        // Where it failed: storing the tokens of the last file it named, or
        // reading the next one; a Message-ID cannot say so.
        {taken(1, "C") + StoreTrace(), 1, {"C", "", ""}, true},
        {taken(1, "C") + taken(2, "C") + "/usr/bin/bsfilter:1302:in `gsub': invalid byte sequence in EUC-JP "
                                         "(ArgumentError)\n\tfrom /usr/bin/bsfilter:1234:in `tokenize_buf'\n",
         2, {"C", "C", ""}},
        {taken(1, "C", "<update_token_db_one\r\tfrom update_token_db_one>") + Trace(2), 1, {"C", "", ""}},
        {"file C - s 2026  <a> " + Path(1) + "\r\n" + StoreTrace("\r\n"), 1, {"C", "", ""}, true},
        // The Windows build ends its lines with CR LF.
        {"file ja - s 2026  <a\rb> " + Path(1) + "\r\nfile C - c 2026  <c> " + Path(2) + "\r\n", 2, {"ja", "C", ""}},
    };
    for (const auto& c : cases) {
        const bsfilter::TakenFiles files = bsfilter::ReadTakenFiles(Paths(), c.output);
        EXPECT_EQ(files.count, c.count) << c.output;
        EXPECT_EQ(files.languages, c.languages) << c.output;
        EXPECT_EQ(files.lastNamedFailed, c.lastNamedFailed) << c.output;
        EXPECT_EQ(files.firstUnread, c.firstUnread) << c.output;
    }
    const bsfilter::TakenFiles files = bsfilter::ReadTakenFiles(Paths(), taken(1, "C") + taken(2, "ja") + taken(3, "C"));
    EXPECT_EQ(bsfilter::CountLanguages(files, 2), (std::map<std::string, long>{{"C", 1}, {"ja", 1}}));
    EXPECT_EQ(bsfilter::CountLanguages(files, 9), (std::map<std::string, long>{{"C", 2}, {"ja", 1}}));
    EXPECT_EQ(bsfilter::MessageCountImport({{"C", 2}, {"ja", 1}}, -1),
              "C .internal file_count -2\nja .internal file_count -1\n");
}

// One message judged as a named file: only a finished judgement of THAT file
// gives a verdict; exit code 1 alone is no "clean".
TEST(BatchOutput, AFileVerdictNeedsItsCombinedProbability) {
    using bsfilter::Verdict;
    struct Case {
        int exitCode;
        std::string output;
        Verdict verdict;
    };
    const Case cases[] = {
        {0, Judged(1), Verdict::Spam},
        {1, "tokenizer body x\n" + Judged(1), Verdict::Clean},
        {1, "combined probability " + Path(1) + " 1 0.1\r\n", Verdict::Clean},
        // An uncaught error: exit code 1 and a trace.
        {1, Trace(1), Verdict::Failed},
        {1, "", Verdict::Failed},
        {0, "", Verdict::Failed},
        {1, Judged(2), Verdict::Failed},
        {1, "tokenizer body \r" + Judged(1), Verdict::Failed},
        {2, Judged(1), Verdict::Failed},
        {-1, Judged(1), Verdict::Failed},
    };
    for (const Case& c : cases) EXPECT_EQ(bsfilter::ReadFileVerdict(c.exitCode, c.output, Path(1)), c.verdict) << c.output;

    // How the incoming decision and the record take a judgement: a failed
    // run never reads as spam or clean, whatever its exit code.
    const struct {
        bsfilter::Judgement judgement;
        record::Verdict recorded;
    } taken[] = {
        {{Verdict::Spam, 0}, record::Verdict::BsfilterSpam},
        {{Verdict::Clean, 1}, record::Verdict::BsfilterClean},
        {{Verdict::Failed, 1}, record::Verdict::NotJudged},
        {{Verdict::Failed, 0}, record::Verdict::NotJudged},
        {{Verdict::Failed, 2}, record::Verdict::NotJudged},
    };
    for (const auto& t : taken) {
        const IncomingDecision decision = DecideIncoming(IncomingHeaders{}, [&] { return t.judgement.verdict; });
        EXPECT_EQ(RecordVerdictOf(decision), t.recorded) << t.judgement.exitCode;
        EXPECT_EQ(decision.IsSpam(), t.judgement.verdict == Verdict::Spam) << t.judgement.exitCode;
    }
}

// Only a terminating "." line at the very end is cut, with the line end
// before it; a "." line inside the text is the message's own.
TEST(BatchOutput, OnlyATerminatingDotLineIsLeftOut) {
    const struct {
        const char* message;
        const char* read;
    } cases[] = {
        {"H: a\r\n\r\nbody\r\n.\r\n", "H: a\r\n\r\nbody"},
        {"H: a\r\n\r\nhi\r\n.\r\nspam text\r\n", "H: a\r\n\r\nhi\r\n.\r\nspam text\r\n"},
        {"H: a\r\n\r\nhi\r\n.\r\nspam\r\n.\r\n", "H: a\r\n\r\nhi\r\n.\r\nspam"},
        {"H: a\r\n\r\nbody\r\n", "H: a\r\n\r\nbody\r\n"},
        {"H: a\r\n\r\nbody\r\n.\r\n\r\n", "H: a\r\n\r\nbody\r\n.\r\n\r\n"},
        {"H: a\r\n\r\nbody\n.\n", "H: a\r\n\r\nbody\n.\n"},
        {"body\r\n..\r\n", "body\r\n..\r\n"},
        {".\r\n", ""},
        {"\r\n.\r\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        const std::string message = c.message;
        EXPECT_EQ(message.substr(0, LengthForBsfilter(message)), c.read) << c.message;
    }
}

TEST(BatchOutput, StatusCountsByLanguage) {
    const auto counts = bsfilter::ReadLearnedCountsByLanguage("db C 108 5 110 7 204\r\ndb ja 48 3 83 0 120\r\ndb x 1 -7 1 2 3\n");
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts.at("C").clean, 5);
    EXPECT_EQ(counts.at("C").spam, 7);
    EXPECT_EQ(counts.at("ja").clean, 3);
    EXPECT_EQ(counts.at("ja").spam, 0);
}

}  // namespace
