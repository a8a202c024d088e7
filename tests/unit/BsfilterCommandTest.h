#pragma once

#include "CommandTestFixture.h"

#include "Paths.h"
#include "filter/IncomingFilter.h"
#include "host/FilterAction.h"
#include "platform/Clock.h"
#include "support/Stub.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace testing_support {

/// What a command that runs bsfilter is tested against: a command test with
/// the stand-in bsfilter in place of the real one, its database and work
/// folder in the test's folder, its arguments recorded there, and batches
/// that grow as fast as they may. Three messages: one tagged as spam, the
/// same without the tag, and a clean one.
class BsfilterCommandTest : public CommandTest {
protected:
    static constexpr char kTagged[] = "X-Tolvane: spam\r\nFrom: Spammer <s@spam.test>\r\nSubject: win\r\n\r\ncasino\r\n";
    static constexpr char kSpam[] = "From: Spammer <s@spam.test>\r\nSubject: win\r\n\r\ncasino\r\n";
    static constexpr char kClean[] = "From: Friend <f@friend.test>\r\nSubject: lunch\r\n\r\nsee you\r\n";

    void SetUp() override {
        CommandTest::SetUp();
        m_savedPaths = {g_bsfilterExe, g_iconvDll, g_bsfilterDb, g_bsfilterConfig, g_workFolder};
        g_bsfilterExe = testing_support::StubProgram();
        g_iconvDll = testing_support::StubFolder() + "\\iconv.dll";
        g_bsfilterDb = folder.Core("bsfilterdb");
        g_bsfilterConfig = folder.Core("bsfilter.conf");
        g_workFolder = folder.Core("work");
        stub.Set("RECORD", folder.Native().string());
        stub.Set("OUTPUT", "db C 3\nlast\r");
        // The batches grow as fast as they may, however long the runs take on this machine.
        platform::detail::SetMonotonicSourceForTests([]() -> std::uint64_t { return 0; });
    }

    void TearDown() override {
        g_bsfilterExe = m_savedPaths[0];
        g_iconvDll = m_savedPaths[1];
        g_bsfilterDb = m_savedPaths[2];
        g_bsfilterConfig = m_savedPaths[3];
        g_workFolder = m_savedPaths[4];
        platform::detail::SetMonotonicSourceForTests(nullptr);
        CommandTest::TearDown();
    }

    // The option of each bsfilter run, in order, with the files' folders left
    // out; a message judged in a file of its own is "(message)".
    std::vector<std::string> Runs() const {
        std::vector<std::string> runs;
        const std::string args = folder.Read("args");
        for (std::size_t start = 0, end; (end = args.find('\n', start)) != std::string::npos; start = end + 1) {
            const std::string line = args.substr(start, end - start);
            const std::size_t config = line.find("--config-file\t");
            const std::size_t option = line.find('\t', config + 14);
            runs.push_back(option == std::string::npos ? "" : FileNamesOnly(line.substr(option + 1)));
        }
        return runs;
    }

    // The arguments of a run with the files' folders left out, separated by spaces.
    static std::string FileNamesOnly(const std::string& arguments) {
        std::string shown;
        for (std::size_t start = 0; start <= arguments.size();) {
            std::size_t end = arguments.find('\t', start);
            if (end == std::string::npos) end = arguments.size();
            const std::string argument = arguments.substr(start, end - start);
            const std::size_t separator = argument.find_last_of("/\\");
            std::string name = separator == std::string::npos ? argument : argument.substr(separator + 1);
            if (name.size() == 13 && name[0] == 'j' && name.compare(9, 4, ".eml") == 0) name = "(message)";
            shown += (start ? " " : "") + name;
            start = end + 1;
        }
        return shown;
    }

    // The names of a batch's files: "m0001.eml m0002.eml ...".
    static std::string Files(int count) {
        std::string names;
        for (int i = 1; i <= count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "m%04d.eml", i);
            names += (i > 1 ? " " : "") + std::string(name);
        }
        return names;
    }

    // The files left in the batch folder, which stays between commands.
    std::size_t BatchFilesLeft() const {
        const std::filesystem::path batch = folder.Native() / "work" / "Batch";
        if (!std::filesystem::exists(batch)) return 0;
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(batch), {}));
    }

    std::string Box() const {
        const std::vector<ui::MessageBoxRecord>& boxes = userInterface->MessageBoxes();
        return boxes.empty() ? "(none)" : boxes.back().caption + " | " + boxes.back().text;
    }

    ui::Icon BoxIcon() const { return userInterface->MessageBoxes().back().icon; }

    static std::string Status() { return "\r\n\r\ndb C 3\r\nlast\r\n"; }

    // The plug-in's filter over one message as the host calls it: again at
    // once while it asks for that. Each call's "result:action:parameter".
    static std::string Filter(const std::string& source) {
        std::string shown;
        for (int call = 0; call < 3; ++call) {
            int action = 0;
            char* param = nullptr;
            const int result = JudgeIncomingMessage(source.c_str(), "Main.mb\\", &action, &param);
            shown += (call ? " " : "") + std::to_string(result) + ":" + std::to_string(action) + ":" + (param ? param : "");
            std::free(param);
            if (result != kFilterCallAgain) break;
        }
        return shown;
    }

    StubEnvironment stub;

private:
    std::vector<std::string> m_savedPaths;
};

}  // namespace testing_support
