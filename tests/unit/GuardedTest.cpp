// The barrier at every edge the system or the host calls through: whatever
// is thrown ends the work there, logged, with the failure result.
#include "Guarded.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace {

TEST(Guarded, EndsTheWorkAndLogsWhatWasThrown) {
    testing_support::TempFolder folder;
    Logger::Instance().Configure("ERROR", folder.Core(), folder.Core("Tolvane.log"));
    EXPECT_EQ(Guarded("PageProc()", 7, []() -> int { throw std::runtime_error("boom"); }), 7);
    EXPECT_EQ(Guarded("DlgProc()", 8, []() -> int { throw std::bad_alloc(); }), 8);
    EXPECT_EQ(Guarded("ThreadProc()", 9, []() -> int { throw 42; }), 9);
    EXPECT_EQ(Guarded("PageProc()", 7, [] { return 1; }), 1);
    Logger::Instance().Configure("ERROR", "", "");
    const std::string log = folder.Read("Tolvane.log");
    EXPECT_NE(log.find("ERROR: Guarded.h: "), std::string::npos) << log;
    EXPECT_NE(log.find("PageProc(): an exception ended the work: boom\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("DlgProc(): an exception ended the work: std::bad_alloc\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("ThreadProc(): an exception ended the work: an exception of unknown type\r\n"),
              std::string::npos)
        << log;
}

}  // namespace
