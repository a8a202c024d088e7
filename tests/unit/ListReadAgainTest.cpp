// A list file that could not be read at start-up (another program held it):
// the list is read again when it is next needed — by the filter, a command,
// a send, the minute callback — and what was added automatically meanwhile
// never replaces a note the file holds. The failures come from the platform
// layer's read fault, so the same cases run on both builds.
#include "BsfilterCommandTest.h"

#include "LoadMessage.h"
#include "Locks.h"
#include "commands/ListCommands.h"
#include "filter/IncomingFilter.h"
#include "lists/LiveLists.h"
#include "log/Logger.h"
#include "platform/Clock.h"
#include "platform/FileFaults.h"
#include "resources/ResourceIds.h"
#include "support/Stub.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int TOLVANE_HOST_CALL BKC_OnEveryMinute();

namespace {

using testing_support::FakeHost;
using testing_support::GlobalScope;

// The code a file held without sharing fails with on Windows; any failure
// other than "missing" reads the same.
constexpr unsigned long kSharingViolation = 32;

std::uint64_t g_nowMs = 0;

class ListReadAgain : public testing_support::BsfilterCommandTest {
protected:
    void SetUp() override {
        BsfilterCommandTest::SetUp();
        // bsfilter finds nothing spam, so an NG word decides.
        stub.Set("EXIT", "1");
        Logger::Instance().Configure("INFO", folder.Core(), folder.Core("Tolvane.log"));
        g_nowMs = 1000000;
        platform::detail::SetMonotonicSourceForTests([]() -> std::uint64_t { return g_nowMs; });
    }

    void TearDown() override {
        platform::detail::SetReadFailuresForTests("", 0, 0);
        folder.Write("WhiteList.txt", "");
        folder.Write("NgWordList.txt", "");
        folder.Write("OkWordList.txt", "");
        LoadLiveLists(SettingsLock());
        Logger::Instance().Configure("ERROR", "", "");
        BsfilterCommandTest::TearDown();
    }

    /// Starts as start-up does with `file` failing its next `failures` reads.
    void StartWithUnreadable(const std::string& file, int failures) {
        platform::detail::SetReadFailuresForTests(folder.Core(file), kSharingViolation, failures);
        LoadLiveLists(SettingsLock());
    }

    /// The filter over one message, as the host calls it.
    static void Filter(const std::string& message) {
        for (int call = 0; call < 3; ++call) {
            int action = 0;
            char* param = nullptr;
            const int result = JudgeIncomingMessage(message.c_str(), "Main.mb\\", &action, &param);
            std::free(param);
            if (result != 3) break;
        }
    }

    std::string Log() const { return folder.Read("Tolvane.log"); }

    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

private:
    GlobalScope<NgWordProfile> m_ngWords{g_ngWordProfile};
    GlobalScope<OkWordProfile> m_okWords{g_okWordProfile};
};

TEST_F(ListReadAgain, TheFilterReadsAListAgainBeforeItUsesIt) {
    struct Case {
        const char* file;
        const char* content;
        const char* message;
        const char* decided;  // the filter's line for the list's verdict
    };
    const Case cases[] = {
        {"WhiteList.txt", "friend@x.test\tMy friend\r\n", "From: Friend <friend@x.test>\r\nSubject: hi\r\n\r\nb\r\n",
         "in white list (email or domain): email: [friend@x.test]"},
        {"OkWordList.txt", "[Order\tSubject\tText\tCase\r\n", "From: shop@y.test\r\nSubject: [Order 12]\r\n\r\nb\r\n",
         "g_okWordList: match:"},
        {"NgWordList.txt", "bitcoin\tAll\tText\tIgnoreCase\r\n", "From: z@z.test\r\nSubject: Bitcoin now\r\n\r\nb\r\n",
         "g_ngWordList: match:"},
    };
    g_okWordProfile.SetUsed(true);
    g_ngWordProfile.SetUsed(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        folder.Write("Tolvane.log", "");
        folder.Write(c.file, c.content);
        StartWithUnreadable(c.file, 1);
        ASSERT_TRUE(Has(Log(), "not read: [" + folder.Core(c.file) + "]."));
        Filter(c.message);
        EXPECT_TRUE(Has(Log(), c.decided)) << Log();
        EXPECT_TRUE(Has(Log(), "List: read: [" + folder.Core(c.file) + "]."));
        EXPECT_FALSE(Has(Log(), "judged without its file")) << Log();
        EXPECT_EQ(folder.Read(c.file), c.content);
        folder.Write(c.file, "");
    }
}

// While the file stays unreadable the filter tries it again only every few
// seconds and logs each message judged without it; a command tries at once
// and says in its box that the file's entries were not used; the minute
// callback reads it once it can be read.
TEST_F(ListReadAgain, AListThatStaysUnreadableIsTriedAgainSpacedAndSaidSo) {
    const std::string listed = "friend@x.test\tMy friend\r\n";
    const std::string fromFriend = "From: friend@x.test\r\nSubject: hi\r\n\r\nb\r\n";
    folder.Write("WhiteList.txt", listed);
    StartWithUnreadable("WhiteList.txt", 100);
    Filter(fromFriend);
    EXPECT_EQ(platform::detail::ReadTriesForTests(), 2) << "the first use after start-up tries at once";
    g_nowMs += kFilterRetryMs - 1;
    Filter(fromFriend);
    EXPECT_EQ(platform::detail::ReadTriesForTests(), 2);
    g_nowMs += 1;
    Filter(fromFriend);
    EXPECT_EQ(platform::detail::ReadTriesForTests(), 3);
    const std::string log = Log();
    std::size_t lines = 0;
    const std::string line = "list not read, judged without its file: [" + folder.Core("WhiteList.txt") + "]";
    for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++lines;
    EXPECT_EQ(lines, 3u) << log;
    EXPECT_FALSE(Has(log, "in white list")) << log;

    host.Select(fromFriend);
    Script({ui::Answer::Ok, ui::Answer::Ok, ui::Answer::Ok});
    OnRemoveSenderFromWhiteList(FakeHost::MainWindow(), 0);
    EXPECT_EQ(platform::detail::ReadTriesForTests(), 5) << "the command's own try, then its save's";
    ASSERT_FALSE(userInterface->MessageBoxes().empty());
    EXPECT_EQ(userInterface->MessageBoxes().back().text,
              LoadMessage(IDS_LIST_UNREAD_NOT_USED) + "\r\n" +
                  LoadMessage(IDS_LIST_UNREAD_NOT_SAVED, folder.Core("WhiteList.txt").c_str()));
    EXPECT_EQ(folder.Read("WhiteList.txt"), listed);

    platform::detail::SetReadFailuresForTests("", 0, 0);
    BKC_OnEveryMinute();
    EXPECT_FALSE(IsLiveListFileUnread(g_whiteListFile));
    Filter(fromFriend);
    EXPECT_TRUE(Has(Log(), "in white list (email or domain): email: [friend@x.test]")) << Log();
}

// The case met in use: "remove sender" after the list could not be read for
// a moment at start-up takes the sender out of the file.
TEST_F(ListReadAgain, RemovingASenderReadsTheListFirst) {
    folder.Write("WhiteList.txt", "friend@x.test\tMy friend\r\nother@x.test\t\r\n");
    StartWithUnreadable("WhiteList.txt", 1);
    host.Select(Mail("friend@x.test"));
    OnRemoveSenderFromWhiteList(FakeHost::MainWindow(), 0);
    EXPECT_EQ(userInterface->MessageBoxes().back().text, LoadMessage(IDS_REMOVE_SENDER_FROM_WHITE_LIST_RESULT, 1));
    EXPECT_EQ(folder.Read("WhiteList.txt"), "other@x.test\t\r\n");
}

// A send-time white-listing or "add sender" made while the file could not be
// read writes a display name; laid over the file later, it fills an empty
// note and adds a new address, and leaves the user's note alone.
TEST_F(ListReadAgain, AnAutomaticAddMadeMeanwhileNeverReplacesTheFilesNote) {
    const std::string listed = "acct@x.test\tMy accountant - never judge\r\nblank@x.test\t\r\n";
    const std::string merged = "acct@x.test\tMy accountant - never judge\r\nblank@x.test\tBlank Name\r\n"
                               "new@x.test\tNew Name\r\n";
    g_kestroProfile.SetAddToAddrToWhiteListOnSend(true);
    const std::string sent = "From: me@home.test\r\nTo: Acct Name <acct@x.test>, Blank Name <blank@x.test>, "
                             "New Name <new@x.test>\r\nSubject: s\r\n\r\nbody\r\n";
    for (const bool bySend : {true, false}) {
        SCOPED_TRACE(bySend ? "send" : "add sender");
        host.ClearSelection();
        folder.Write("WhiteList.txt", listed);
        // Start-up, the try before the add, and the save after it all fail.
        StartWithUnreadable("WhiteList.txt", 3);
        if (bySend) {
            WhiteListRecipients(sent.c_str());
        } else {
            for (const char* from : {"Acct Name <acct@x.test>", "Blank Name <blank@x.test>", "New Name <new@x.test>"}) {
                host.Select(Mail(from));
            }
            Script({ui::Answer::Ok, ui::Answer::Ok, ui::Answer::Ok});
            OnAddSenderToWhiteList(FakeHost::MainWindow(), 0);
        }
        EXPECT_EQ(folder.Read("WhiteList.txt"), listed);
        EXPECT_TRUE(SaveLiveWhiteList());
        EXPECT_EQ(folder.Read("WhiteList.txt"), merged);
    }
}

}  // namespace
