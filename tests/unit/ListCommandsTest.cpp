// The eight list commands on a selection: what each message adds or removes,
// what counts, and that the list file holds the result afterwards.
#include "CommandTestFixture.h"

#include "LoadMessage.h"
#include "commands/ListCommands.h"
#include "Util.h"
#include "lists/WhiteList.h"
#include "lists/WordList.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::CommandTest;
using testing_support::FakeHost;

// Each test selects messages in the fake host, runs a command handler and checks the count in the
// last message box and the list file in the test folder. The handlers work on the global lists,
// which keep their entries from one command to the next within a test.
class ListCommandsTest : public CommandTest {
protected:
    // The count the result box reported, read back from its text.
    int ResultCount(unsigned resultId) const {
        const std::vector<ui::MessageBoxRecord>& boxes = userInterface->MessageBoxes();
        // The text is not parsed: each count from 0 to 99 is put into the same resource string
        // until one gives the last box's text, so new wording in the resources needs no change
        // here.
        for (int count = 0; count < 100; ++count) {
            if (!boxes.empty() && boxes.back().text == LoadMessage(resultId, count)) return count;
        }
        // Reached when no box was shown, another text came last or the count is 100 or more. No
        // test expects -1, so the caller's check fails.
        return -1;
    }
};

TEST_F(ListCommandsTest, AddSenderFollowsTheAutomaticAddRule) {
    struct Case {
        const char* listed;  // the white list file before, "" for none
        std::vector<std::string> froms;
        int count;
        const char* file;  // the white list file after
    };
    // The rows share one folder, so the file one row leaves is still there for the next. The
    // fourth row expects an empty note where the third left "Taro", which shows that a command
    // with a count of 0 saves the list too.
    const Case cases[] = {
        {"", {"Taro <taro@x.test>"}, 1, "taro@x.test\tTaro\r\n"},
        {"taro@x.test\tfriend\r\n", {"Taro <taro@x.test>"}, 0, "taro@x.test\tfriend\r\n"},
        {"taro@x.test\r\n", {"Taro <taro@x.test>"}, 1, "taro@x.test\tTaro\r\n"},
        {"taro@x.test\r\n", {"taro@x.test"}, 0, "taro@x.test\t\r\n"},
        // The same new sender twice: the second counts only when the first
        // left the note empty and it brings a name.
        {"", {"taro@x.test", "Taro <taro@x.test>"}, 2, "taro@x.test\tTaro\r\n"},
        {"", {"Taro <taro@x.test>", "Other <taro@x.test>"}, 1, "taro@x.test\tTaro\r\n"},
        {"", {"Me <me@home.test>", "<>"}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed + std::string(" / ") + c.froms.front());
        g_whiteList.Parse(c.listed);
        host.ClearSelection();
        for (const std::string& from : c.froms) host.Select(Mail(from));
        // The first Ok confirms the command, at the question DeclinedCommandSavesNothing answers
        // with Cancel; the second closes the result box.
        Script({ui::Answer::Ok, ui::Answer::Ok});
        OnAddSenderToWhiteList(FakeHost::MainWindow(), 0);
        EXPECT_EQ(ResultCount(IDS_ADD_SENDER_TO_WHITE_LIST_RESULT), c.count);
        EXPECT_EQ(folder.Read("WhiteList.txt"), c.file);
    }
}

TEST_F(ListCommandsTest, DomainsAddAndRemove) {
    host.Select(Mail("Taro <taro@x.test>"));
    host.Select(Mail("Boss <boss@office.test>"));  // one of the user's own domains
    host.Select(Mail("no address"));
    OnAddSenderDomainToWhiteList(FakeHost::MainWindow(), 0);
    EXPECT_EQ(ResultCount(IDS_ADD_SENDER_DOMAIN_TO_WHITE_LIST_RESULT), 1);
    EXPECT_EQ(folder.Read("WhiteList.txt"), "x.test\tTaro\r\n");

    // An address entry of the same domain is put beside the domain entry, so that a removal
    // matching too widely would show.
    g_whiteList.AddOrUpdate("taro@x.test", "");
    Script({ui::Answer::Ok, ui::Answer::Ok});
    OnRemoveSenderDomainFromWhiteList(FakeHost::MainWindow(), 0);
    EXPECT_EQ(ResultCount(IDS_REMOVE_SENDER_DOMAIN_FROM_WHITE_LIST_RESULT), 1);
    EXPECT_EQ(folder.Read("WhiteList.txt"), "taro@x.test\t\r\n") << "the address entry stays";

    Script({ui::Answer::Ok, ui::Answer::Ok});
    OnRemoveSenderFromWhiteList(FakeHost::MainWindow(), 0);
    EXPECT_EQ(ResultCount(IDS_REMOVE_SENDER_FROM_WHITE_LIST_RESULT), 1);
    EXPECT_EQ(folder.Read("WhiteList.txt"), "");
}

TEST_F(ListCommandsTest, WordsAreTrimmedAndCutToTheirLimit) {
    // Without the two leading blanks of the header, 510 + 2 + 88 bytes make 600. The cut falls at
    // the inner blanks, and the stored word must end with its last 'a', so no blank may be left at
    // its end after the cut.
    const std::string longSubject = std::string(510, 'a') + "  " + std::string(88, 'b');  // 600 bytes
    host.Select(Mail("x@y.test", "  " + longSubject));
    // This subject trims to nothing and registers no word, so two messages give a count of 1.
    host.Select(Mail("x@y.test", " "));
    OnRegisterSubjectAsNgWord(FakeHost::MainWindow(), 0);
    EXPECT_EQ(ResultCount(IDS_REGISTER_SUBJECT_AS_NG_WORD_RESULT), 1);
    EXPECT_EQ(folder.Read("NgWordList.txt"), std::string(510, 'a') + "\tSubject\tText\tIgnoreCase\r\n");
}

// A header that is not MIME-encoded keeps its fold, and a display name or
// subject may hold a TAB: each entry stays one line of its file and comes back
// whole from it, and a word registered from a folded subject matches the
// subject as incoming filtering reads it.
TEST_F(ListCommandsTest, FoldedHeadersStayOneEntry) {
    host.Select("From: Yamada\r\n Taro\t<taro@x.test>\r\n"
                "Subject: Weekly report for the project\r\n team meeting\r\n\r\nbody\r\n");
    host.Select("From: Ken <ken@x.test>\r\nSubject: Weekly\r\n\tplan\tdraft\r\n\r\nbody\r\n");
    Script({ui::Answer::Ok, ui::Answer::Ok, ui::Answer::Ok, ui::Answer::Ok, ui::Answer::Ok, ui::Answer::Ok});
    OnRegisterSubjectAsNgWord(FakeHost::MainWindow(), 0);
    OnAddSenderToWhiteList(FakeHost::MainWindow(), 0);
    OnRegisterSenderAsOkWord(FakeHost::MainWindow(), 0);
    EXPECT_EQ(folder.Read("NgWordList.txt"),
              "Weekly plan draft\tSubject\tText\tIgnoreCase\r\n"
              "Weekly report for the project team meeting\tSubject\tText\tIgnoreCase\r\n");
    EXPECT_EQ(folder.Read("WhiteList.txt"), "ken@x.test\tKen\r\ntaro@x.test\tYamada Taro\r\n");
    EXPECT_EQ(folder.Read("OkWordList.txt"),
              "Ken <ken@x.test>\tFromname\tText\tIgnoreCase\r\n"
              "Yamada Taro <taro@x.test>\tFromname\tText\tIgnoreCase\r\n");

    // New lists are loaded from the files instead of looking at the global ones, so the checks
    // cover the way out to the file and back.
    WhiteList whiteList;
    WordList ngWords;
    ASSERT_TRUE(whiteList.Load(folder.Core("WhiteList.txt")).ok);
    ASSERT_TRUE(ngWords.Load(folder.Core("NgWordList.txt")).ok);
    EXPECT_EQ(whiteList.Count(), 2);
    EXPECT_EQ(ngWords.Serialize(), g_ngWordList.Serialize());
    for (const std::string subject : {"Weekly report for the project\r\n team meeting", "Weekly\r\n\tplan\tdraft"}) {
        EXPECT_TRUE(MatchAny(ngWords, Util::FlattenToLine(subject), "")) << subject;
    }
}

TEST_F(ListCommandsTest, SenderWordRetargetsAnExistingEntry) {
    // The entry starts as a case-sensitive regular expression for the subject. Registering the
    // same text as a sender makes it plain, case-insensitive text for the sender; that counts as 1
    // although the list does not grow.
    g_okWordList.AddOrUpdate("Taro <taro@x.test>", WordTargetSubject, true, true);
    host.Select(Mail("  Taro <taro@x.test>"));
    OnRegisterSenderAsOkWord(FakeHost::MainWindow(), 0);
    EXPECT_EQ(ResultCount(IDS_REGISTER_SENDER_AS_OK_WORD_RESULT), 1);
    EXPECT_EQ(folder.Read("OkWordList.txt"), "Taro <taro@x.test>\tFromname\tText\tIgnoreCase\r\n");
    EXPECT_EQ(g_okWordList.Count(), 1);

    Script({ui::Answer::Ok, ui::Answer::Ok, ui::Answer::Ok, ui::Answer::Ok});
    OnRegisterSubjectAsOkWord(FakeHost::MainWindow(), 0);
    OnRegisterSenderAsNgWord(FakeHost::MainWindow(), 0);
    EXPECT_EQ(g_okWordList.Count(), 2);
    EXPECT_EQ(folder.Read("NgWordList.txt"), "Taro <taro@x.test>\tFromname\tText\tIgnoreCase\r\n");
}

TEST_F(ListCommandsTest, CancelKeepsAndSavesWhatWasDone) {
    for (int i = 0; i < 10; ++i) host.Select(Mail("m" + std::to_string(i) + "@x.test"));
    // The 3 cancels the run after three of the ten messages; those three are counted and saved,
    // the other seven are left out.
    Script({ui::Answer::Ok, ui::Answer::Ok}, 3);
    OnAddSenderToWhiteList(FakeHost::MainWindow(), 0);
    EXPECT_EQ(ResultCount(IDS_ADD_SENDER_TO_WHITE_LIST_RESULT), 3);
    EXPECT_EQ(folder.Read("WhiteList.txt"), "m0@x.test\t\r\nm1@x.test\t\r\nm2@x.test\t\r\n");
}

TEST_F(ListCommandsTest, DeclinedCommandSavesNothing) {
    host.Select(Mail("taro@x.test"));
    Script({ui::Answer::Cancel});
    OnAddSenderToWhiteList(FakeHost::MainWindow(), 0);
    EXPECT_EQ(g_whiteList.Count(), 0);
    // Asking whether the file exists tells a list that was not saved from one that was saved
    // empty.
    EXPECT_FALSE(std::filesystem::exists(folder.Native() / "WhiteList.txt"));
}

}  // namespace
