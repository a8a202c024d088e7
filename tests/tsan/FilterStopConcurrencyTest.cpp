// The host may filter incoming mail on another thread while its own thread
// calls after a retrieval and every minute: judging runs that keep failing
// are told once, on the host's thread, never twice.
#include "Paths.h"
#include "commands/FilterStopNotice.h"
#include "filter/FilterStop.h"
#include "filter/IncomingFilter.h"
#include "support/Stub.h"
#include "support/TempFolder.h"
#include "tsan/LivePlugin.h"
#include "ui/ScriptedUserInterface.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

TEST(FilterStopConcurrency, FailingRunsOnOneThreadToldOnceOnAnother) {
    testing_support::TempFolder folder;
    testing_support::StubEnvironment stub;
    stub.Set("EXIT", "2");
    testing_support::PrepareLivePlugin(folder);
    g_workFolder = folder.Core();
    TheFilterStopWatch().StartSession();

    std::atomic<bool> done{false};
    std::thread incoming([&] {
        for (int i = 0; i < 2 * kFailedRunsBeforeNotice; ++i) {
            const std::string message = "From: a" + std::to_string(i) + "@x.test\r\nSubject: s\r\n\r\nbody\r\n";
            int action = -1;
            char* param = nullptr;
            JudgeIncomingMessage(message.c_str(), "Main.mb\\", &action, &param);
            std::free(param);
        }
        done = true;
    });
    ui::ScriptedUserInterface dialogs;
    while (!done.load()) commands::TellOfStoppedFiltering(dialogs);
    incoming.join();
    commands::TellOfStoppedFiltering(dialogs);

    ASSERT_EQ(dialogs.MessageBoxes().size(), 1u);
    EXPECT_EQ(TheFilterStopWatch().Current().failedRuns, 2 * kFailedRunsBeforeNotice);
}

}  // namespace
