// The host filters incoming mail on one thread while its minute callback, a
// command's end or its exit write the filter's record on another: every note
// is kept, and each written file is a whole record.
#include "Paths.h"
#include "config/Settings.h"
#include "log/Logger.h"
#include "record/FilterRecord.h"
#include "record/RecordFile.h"
#include "support/GlobalScopes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

TEST(FilterRecordConcurrency, NotesWhileTheRecordIsWritten) {
    testing_support::TempFolder folder;
    // Copies the paths before g_workFolder changes below and, being declared after `folder`,
    // restores them before the folder is removed.
    testing_support::PathTableScope paths;
    testing_support::GlobalScope<KestroProfile> profile{g_kestroProfile};
    g_kestroProfile.SetDefaults();
    g_workFolder = folder.Core();
    Logger::Instance().Configure("ERROR", "", "");
    record::LoadFilterRecord();

    constexpr int kMessages = 3000;
    std::atomic<bool> filtering{true};
    std::thread saver([&] {
        while (filtering.load()) {
            record::SaveFilterRecord();
            // An empty read is let through; any other text has to parse as a record.
            if (!record::ParseRecord(folder.Read(record::kRecordFileName)) &&
                !folder.Read(record::kRecordFileName).empty()) {
                ADD_FAILURE() << "a written record did not read back";
            }
        }
    });
    for (int i = 0; i < kMessages; ++i) {
        const std::string message = "Message-Id: <" + std::to_string(i) + "@x.test>\r\n\r\nhi\r\n";
        record::NoteIncoming(message.c_str(), record::Verdict::BsfilterClean);
        // Teaches the message just noted as clean, for i = 0, 50, ..., 2950: 60 times, the
        // missedSpam count expected below.
        if (i % 50 == 0) record::NoteTaught(message, bsfilter::Lesson::AddSpam);
    }
    filtering = false;
    // Joined ahead of the ASSERTs, which return from the test on failure: destroying a thread
    // still joinable would end the program.
    saver.join();
    // Writes the notes that came after the saver's last pass.
    ASSERT_TRUE(record::SaveFilterRecord());

    const std::optional<record::RecordData> saved = record::ParseRecord(folder.Read(record::kRecordFileName));
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->Days().size(), 1u);
    EXPECT_EQ(saved->Days().begin()->second.bsfilterClean, kMessages);
    EXPECT_EQ(saved->Days().begin()->second.missedSpam, kMessages / 50);
    // Each message has its own id, and teaching adds no second entry: 3000, not 3060.
    EXPECT_EQ(saved->Journal().size(), static_cast<std::size_t>(kMessages));
    record::detail::ResetFilterRecordForTests();
}

}  // namespace
