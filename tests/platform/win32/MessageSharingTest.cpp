// A file in the messages' folder held open without sharing by another
// program, as a virus scanner may hold one: it cannot be deleted, so it is
// logged and left, and the first judgement after it is let go sweeps it.
#include "Paths.h"
#include "bsfilter/MessageJudgement.h"
#include "log/Logger.h"
#include "support/GlobalScopes.h"
#include "support/Stub.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

namespace {

TEST(MessageSharing, AFileHeldOpenIsSweptOnceLetGo) {
    testing_support::PathTableScope paths;
    testing_support::TempFolder folder;
    testing_support::StubEnvironment stub;
    Logger::Instance().Configure("WARN", folder.Core(), folder.Core("Tolvane.log"));
    g_bsfilterExe = testing_support::StubProgram();
    g_iconvDll = testing_support::StubFolder() + "\\iconv.dll";
    g_bsfilterDb = folder.Core("bsfilterdb");
    g_bsfilterConfig = folder.Core("bsfilter.conf");
    g_workFolder = folder.Core("work");
    stub.Set("SPAM_WORD", "casino");
    const std::filesystem::path messages = folder.Native() / "work" / "Message";
    std::filesystem::create_directories(messages);
    folder.Write("work/Message/j99999999.eml", "a user's mail");
    const auto filesLeft = [&] {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(messages), {}));
    };

    HANDLE held = CreateFileW((messages / "j99999999.eml").wstring().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const bsfilter::Verdict whileHeld = bsfilter::JudgeMessage("Subject: s\r\n\r\ncasino\r\n", "", nullptr).verdict;
    const std::size_t leftWhileHeld = filesLeft();
    CloseHandle(held);

    EXPECT_EQ(whileHeld, bsfilter::Verdict::Spam);
    EXPECT_EQ(leftWhileHeld, 1u) << "only the held file stays";
    const std::string log = folder.Read("Tolvane.log");
    EXPECT_NE(log.find("JudgeMessage(): DeleteFile(): LastError: [" + std::to_string(ERROR_SHARING_VIOLATION) +
                       "], path: ["),
              std::string::npos)
        << log;
    EXPECT_EQ(bsfilter::JudgeMessage("Subject: s\r\n\r\nlunch\r\n", "", nullptr).verdict, bsfilter::Verdict::Clean);
    EXPECT_EQ(filesLeft(), 0u);
    Logger::Instance().Configure("ERROR", "", "");
}

}  // namespace
