/*
 * Checks how log lines and text blocks are formatted, how level names and thresholds are applied,
 * and how the log file rotates. The formatting and level-name tests call their functions directly
 * with fixed input. The others configure the one shared Logger to write into the fixture's
 * temporary folder, log through it, and read the file back, so Configure has to come before the
 * first write.
 */
#include "log/Logger.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::TempFolder;

class LoggerTest : public ::testing::Test {
protected:
    void Configure(const std::string& level) {
        Logger::Instance().Configure(level, folder.Core(), folder.Core("Tolvane.log"));
    }
    // The Logger instance outlives the fixture, so its paths are cleared before the folder member
    // is destroyed; otherwise later tests would inherit this test's level and path.
    void TearDown() override { Logger::Instance().Configure("ERROR", "", ""); }

    // The log's lines without their 20-byte time stamps.
    std::vector<std::string> Lines() const {
        // Splits at CRLF and returns each line whole, stamp included; callers skip the stamp with
        // substr(20), which is 19 characters of date and time plus a space.
        std::string text = folder.Read("Tolvane.log");
        std::vector<std::string> lines;
        for (std::size_t start = 0; start < text.size();) {
            std::size_t end = text.find("\r\n", start);
            // A last line without CRLF runs to the end of the text; start then lands past the size
            // and ends the loop.
            if (end == std::string::npos) end = text.size();
            lines.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }

    TempFolder folder;
};

TEST_F(LoggerTest, LineFormat) {
    platform::LocalTime time{2026, 3, 4, 5, 6, 7};
    LogSite site{LOG_WARN, "C:\\src\\plugin\\filter\\Judge.cpp", 42, "BKC_OnBeforeFilter2()"};
    EXPECT_EQ(FormatLogLine(time, site, "message 1."),
              "2026/03/04-05:06:07 WARN: Judge.cpp: 42: BKC_OnBeforeFilter2(): message 1.\r\n");
    // Forward slashes are cut like backslashes, and an empty message still keeps the separator
    // before it.
    site.sourceFile = "/work/plugin/Tolvane.cpp";
    EXPECT_EQ(FormatLogLine(time, site, ""), "2026/03/04-05:06:07 WARN: Tolvane.cpp: 42: BKC_OnBeforeFilter2(): \r\n");
}

TEST_F(LoggerTest, LongLinesAreCutTo8191Bytes) {
    platform::LocalTime time{2026, 1, 1, 0, 0, 0};
    // The limit covers the whole line, stamp and site included, not just the message.
    EXPECT_EQ(FormatLogLine(time, LogSite{LOG_INFO, "a.cpp", 1, "F()"}, std::string(9000, 'x')).size(), 8191u);
}

TEST_F(LoggerTest, LevelNames) {
    struct Case {
        const char* name;
        int level;
    };
    // Case is ignored, and an empty or unknown name, "WARNING" among them, gives 3, the same as
    // "Error".
    const Case cases[] = {{"DEBUG", 0}, {"info", 1}, {"warn", 2}, {"Error", 3}, {"USER", 4},
                          {"fatal", 5}, {"", 3},     {"verbose", 3}, {"WARNING", 3}};
    for (const Case& c : cases) EXPECT_EQ(Logger::LevelFromName(c.name), c.level) << c.name;
}

TEST_F(LoggerTest, ThresholdFiltersSeverities) {
    Configure("ERROR");
    // Goes one past both ends: 6 is above the threshold yet must not be written. The severity
    // doubles as the line number.
    for (int severity = -1; severity <= 6; ++severity) {
        LogWrite(LogSite{severity, "x.cpp", severity, "F()"}, "severity %d.", severity);
    }
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].substr(20), "ERROR: x.cpp: 3: F(): severity 3.");
    EXPECT_EQ(lines[1].substr(20), "USER: x.cpp: 4: F(): severity 4.");
    EXPECT_EQ(lines[2].substr(20), "FATAL: x.cpp: 5: F(): severity 5.");
}

TEST_F(LoggerTest, NothingIsWrittenBeforeConfigure) {
    Logger::Instance().Configure("DEBUG", "", "");
    LogWrite(LOG_SITE(LOG_FATAL, "F()"), "dropped.");
    EXPECT_EQ(folder.Read("Tolvane.log"), "");
}

TEST_F(LoggerTest, TextBlockLineEnds) {
    struct Case {
        const char* block;
        const char* written;
    };
    // A lone CR, a lone LF and a CRLF pair each count as one line end, so "\r\n\n" leaves one
    // empty line.
    const Case cases[] = {
        {"one\ntwo", "one\r\ntwo\r\n"},
        {"one\r\ntwo\r\n", "one\r\ntwo\r\n"},
        {"a\rb\r\n\nc", "a\r\nb\r\n\r\nc\r\n"},
        {"\r", "\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatLogTextBlock(c.block), c.written) << c.block;
}

TEST_F(LoggerTest, LineWithTextBlock) {
    Configure("DEBUG");
    LogWriteWithText(LOG_SITE(LOG_INFO, "F()"), "out 1\nout 2", "status: [%d].", 0);
    // An empty block adds no line, hence 1 + 2 + 1 = 4.
    LogWriteWithText(LOG_SITE(LOG_INFO, "F()"), "", "empty block.");
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("F(): status: [0]."), std::string::npos);
    EXPECT_EQ(lines[1], "out 1");
    EXPECT_EQ(lines[2], "out 2");
    EXPECT_NE(lines[3].find("F(): empty block."), std::string::npos);
}

TEST_F(LoggerTest, RotatesOnlyAboveOneMebibyte) {
    Configure("DEBUG");
    // The size is tested before writing: at exactly the limit "first." is still appended, and only
    // "second." finds the file too large.
    const std::string exact(Logger::kRotateSize, 'x');
    folder.Write("Tolvane.log", exact);
    LogWrite(LOG_SITE(LOG_INFO, "F()"), "first.");
    EXPECT_FALSE(std::filesystem::exists(folder.Native() / "Tolvane.1.log"));
    EXPECT_GT(folder.Read("Tolvane.log").size(), Logger::kRotateSize);

    LogWrite(LOG_SITE(LOG_INFO, "F()"), "second.");
    const std::string old = folder.Read("Tolvane.1.log");
    EXPECT_EQ(old.substr(0, exact.size()), exact);
    EXPECT_NE(old.find("first."), std::string::npos);
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_NE(folder.Read("Tolvane.log").find("second."), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.Native() / "Tolvane.2.log"));
    EXPECT_FALSE(std::filesystem::exists(folder.Native() / "Tolvane.3.log"));
}

TEST_F(LoggerTest, RotationKeepsThreeGenerations) {
    Configure("DEBUG");
    // One byte over the limit, so a single write shifts every generation up and the old "gen3"
    // content is dropped.
    const std::string big(Logger::kRotateSize + 1, 'x');
    folder.Write("Tolvane.log", big + "current");
    folder.Write("Tolvane.1.log", "gen1");
    folder.Write("Tolvane.2.log", "gen2");
    folder.Write("Tolvane.3.log", "gen3");
    LogWrite(LOG_SITE(LOG_INFO, "F()"), "fresh.");
    EXPECT_EQ(folder.Read("Tolvane.1.log"), big + "current");
    EXPECT_EQ(folder.Read("Tolvane.2.log"), "gen1");
    EXPECT_EQ(folder.Read("Tolvane.3.log"), "gen2");
    EXPECT_EQ(Lines().size(), 1u);
}

}  // namespace
