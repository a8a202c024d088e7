#include "bsfilter/MessageJudgement.h"

#include "Paths.h"
#include "bsfilter/Bsfilter.h"
#include "bsfilter/OutputFields.h"
#include "log/Logger.h"
#include "platform/ChildRun.h"
#include "platform/Files.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace bsfilter {

namespace {

/// The folder of the judgements' message files, for the whole process. A
/// file that cannot be deleted after its run (held open by another program,
/// as a virus scanner may hold it) is logged and left; while anything may be
/// left there (a crashed process's files at the first judgement, a file that
/// could not be deleted), each judgement that ends sweeps the folder of every
/// file no judgement is using, so that the user's mail does not stay there.
/// A folder known to be clear is not listed again.
class MessageFolder {
public:
    /// A name of its own for a new file, in use until Release.
    std::string Claim() {
        static std::atomic<unsigned> s_next{0};
        char name[32];
        std::snprintf(name, sizeof name, "j%08u.eml", s_next.fetch_add(1) + 1);
        std::lock_guard<std::mutex> hold(m_lock);
        m_inUse.insert(name);
        return name;
    }

    /// The file `name` is no longer in use; `stays` when it could not be
    /// deleted just now, so that this sweep does not try it again at once.
    void Release(const std::string& folder, const std::string& name, bool stays) {
        std::lock_guard<std::mutex> hold(m_lock);
        m_inUse.erase(name);
        if (!stays && !m_mayHoldLeftovers) return;
        std::set<std::string> keep = m_inUse;
        if (stays) keep.insert(name);
        m_mayHoldLeftovers = !DeleteMessageFilesIn(folder, keep, "JudgeMessage()") || stays;
    }

private:
    std::mutex m_lock;
    std::set<std::string> m_inUse;
    bool m_mayHoldLeftovers = true;
};

MessageFolder& TheMessageFolder() {
    static MessageFolder folder;
    return folder;
}

/// The message's file for the length of one run: incoming filtering and a
/// command may each judge a message at once on two threads, so every file
/// has a name of its own.
class MessageFile {
public:
    explicit MessageFile(std::string_view text)
        : m_folder(g_workFolder + "\\Message"), m_name(TheMessageFolder().Claim()) {
        const platform::SysResult made = platform::MakeSureDirectoryPathExists(m_folder + "\\");
        if (!made.ok) {
            LogWrite(LOG_SITE(LOG_ERROR, "JudgeMessage()"), "%s: LastError: [%lu], path: [%s].",
                     "MakeSureDirectoryPathExists()", made.error, m_folder.c_str());
            return;
        }
        const std::string path = m_folder + "\\" + m_name;
        if (WriteMessageFile(path, text, "JudgeMessage()")) m_path = path;
    }
    ~MessageFile() {
        const bool stays = !m_path.empty() && !DeleteMessageFile(m_path, "JudgeMessage()");
        TheMessageFolder().Release(m_folder, m_name, stays);
    }
    MessageFile(const MessageFile&) = delete;
    MessageFile& operator=(const MessageFile&) = delete;

    /// The file's path; empty when it could not be written.
    const std::string& Path() const { return m_path; }

private:
    std::string m_folder;
    std::string m_name;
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

namespace {

/// A file already gone (another program removed it) counts as deleted.
platform::SysResult DeleteIfThere(const std::string& path) {
    const platform::SysResult deleted = platform::DeleteFileAt(path);
    return deleted.ok || platform::FileExists(path) ? deleted : platform::SysResult::Success();
}

}  // namespace

bool DeleteMessageFile(const std::string& path, const char* function) {
    const platform::SysResult deleted = DeleteIfThere(path);
    if (deleted.ok) return true;
    LogWrite(LOG_SITE(LOG_ERROR, function), "%s: LastError: [%lu], path: [%s].", "DeleteFile()", deleted.error,
             path.c_str());
    return false;
}

bool DeleteMessageFilesIn(const std::string& folder, const std::set<std::string>& keep, const char* function) {
    std::vector<platform::FolderEntry> entries;
    if (!platform::ListFolder(folder, entries).ok) return false;
    bool cleared = true;
    for (const platform::FolderEntry& entry : entries) {
        if (entry.isFolder || keep.count(entry.name) != 0) continue;
        const std::string path = folder + "\\" + entry.name;
        const platform::SysResult deleted = DeleteIfThere(path);
        if (!deleted.ok) {
            LogWrite(LOG_SITE(LOG_WARN, function), "%s: LastError: [%lu], path: [%s]; left for the next sweep.",
                     "DeleteFile()", deleted.error, path.c_str());
            cleared = false;
        }
    }
    return cleared;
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
