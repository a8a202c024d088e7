#include "bsfilter/MessageJudgement.h"

#include "Paths.h"
#include "bsfilter/Bsfilter.h"
#include "bsfilter/OutputFields.h"
#include "log/Logger.h"
#include "platform/ChildRun.h"
#include "platform/Files.h"

#include <atomic>
#include <cstdio>

namespace bsfilter {

namespace {

/// The message's file for the length of one run: incoming filtering and a
/// command may each judge a message at once on two threads, so every file
/// has a name of its own.
class MessageFile {
public:
    explicit MessageFile(std::string_view text) {
        static std::atomic<unsigned> s_next{0};
        const std::string folder = g_workFolder + "\\Message";
        char name[32];
        std::snprintf(name, sizeof name, "j%08u.eml", s_next.fetch_add(1) + 1);
        const platform::SysResult made = platform::MakeSureDirectoryPathExists(folder + "\\");
        if (!made.ok) {
            LogWrite(LOG_SITE(LOG_ERROR, "JudgeMessage()"), "%s: LastError: [%lu], path: [%s].",
                     "MakeSureDirectoryPathExists()", made.error, folder.c_str());
            return;
        }
        const std::string path = folder + "\\" + name;
        if (WriteMessageFile(path, text, "JudgeMessage()")) m_path = path;
    }
    ~MessageFile() {
        if (!m_path.empty()) platform::DeleteFileAt(m_path);
    }
    MessageFile(const MessageFile&) = delete;
    MessageFile& operator=(const MessageFile&) = delete;

    /// The file's path; empty when it could not be written.
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

Verdict VerdictOfExitCode(int exitCode) {
    return exitCode == kBsfilterJudgedSpam    ? Verdict::Spam
           : exitCode == kBsfilterJudgedClean ? Verdict::Clean
                                              : Verdict::Failed;
}

/// The message in the file at `path` judged with `option` before it.
Judgement JudgeMessageFile(const std::string& path, const char* option, std::string* output) {
    std::string collected;
    Judgement judgement;
    judgement.exitCode =
        ExecBsfilter(nullptr, 0, &collected, "%s%s\"%s\"", option, *option ? " " : "", path.c_str());
    judgement.verdict = ReadFileVerdict(judgement.exitCode, collected, platform::ChildArgumentPath(path));
    if (output) *output += collected;
    return judgement;
}

}  // namespace

int Judgement::Result() const {
    if (verdict == Verdict::Spam) return kBsfilterJudgedSpam;
    if (verdict == Verdict::Clean) return kBsfilterJudgedClean;
    return exitCode == kBsfilterJudgedSpam || exitCode == kBsfilterJudgedClean ? -1 : exitCode;
}

Verdict ReadFileVerdict(int exitCode, const std::string& output, const std::string& printedPath) {
    const Verdict byCode = VerdictOfExitCode(exitCode);
    if (byCode == Verdict::Failed) return byCode;
    bool judged = false;
    ForEachOutputLine(output, [&](std::string_view line, std::string_view) {
        judged = judged || IsCombinedProbabilityOf(line, printedPath);
    });
    return judged ? byCode : Verdict::Failed;
}

bool WriteMessageFile(const std::string& path, std::string_view text, const char* function) {
    platform::SysResult result;
    platform::FileHandle file = platform::CreateFileForWrite(path, &result);
    if (file != platform::kInvalidFile) {
        std::uint32_t written = 0;
        result = platform::WriteAll(file, text.data(), static_cast<std::uint32_t>(text.size()), written);
        platform::CloseFile(file);
    }
    if (result.ok) return true;
    LogWrite(LOG_SITE(LOG_ERROR, function), "%s: LastError: [%lu], path: [%s].", "WriteFile()", result.error,
             path.c_str());
    platform::DeleteFileAt(path);
    return false;
}

Judgement JudgeMessage(std::string_view text, const char* option, std::string* output) {
    const MessageFile file(text);
    if (!file.Path().empty()) return JudgeMessageFile(file.Path(), option, output);
    LogWrite(LOG_SITE(LOG_ERROR, "JudgeMessage()"),
             "the message could not be written to a file: judged on standard input, by the exit code alone.");
    std::string collected;
    Judgement judgement;
    judgement.exitCode = ExecBsfilter(text.data(), text.size(), &collected, "%s", option);
    judgement.verdict = VerdictOfExitCode(judgement.exitCode);
    if (output) *output += collected;
    return judgement;
}

}  // namespace bsfilter
