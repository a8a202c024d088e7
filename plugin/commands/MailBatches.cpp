#include "commands/MailBatches.h"

#include "Paths.h"
#include "bsfilter/Bsfilter.h"
#include "host/HostText.h"
#include "log/Logger.h"
#include "platform/Files.h"

#include <algorithm>
#include <cstdio>

namespace commands {

namespace {

// bsfilter's exit codes when judging.
constexpr int kJudgedSpam = 0;
constexpr int kJudgedClean = 1;

void DeleteFilesIn(const std::string& folder) {
    std::vector<platform::FolderEntry> entries;
    if (!platform::ListFolder(folder, entries).ok) return;
    for (const platform::FolderEntry& entry : entries) {
        if (!entry.isFolder) platform::DeleteFileAt(folder + "\\" + entry.name);
    }
}

/// The private folder of a command's batch files, from the command's first
/// batch to its end.
class BatchFolder {
public:
    BatchFolder() : m_path(g_workFolder + "\\Batch") {
        // A command that crashed left its files behind: they hold the user's mail.
        Remove();
        const platform::SysResult made = platform::MakeSureDirectoryPathExists(m_path + "\\");
        m_ready = made.ok;
        if (!m_ready) {
            LogWrite(LOG_SITE(LOG_ERROR, "BatchFolder()"), "%s: LastError: [%lu], path: [%s].",
                     "MakeSureDirectoryPathExists()", made.error, m_path.c_str());
        }
    }
    ~BatchFolder() { Remove(); }
    BatchFolder(const BatchFolder&) = delete;
    BatchFolder& operator=(const BatchFolder&) = delete;

    bool Ready() const { return m_ready; }
    std::string PathOf(const std::string& name) const { return m_path + "\\" + name; }

    /// Writes the message's exact bytes, so that bsfilter reads from the file
    /// what it would read from its standard input.
    bool Write(const std::string& name, const std::string& source) const {
        const std::string path = PathOf(name);
        platform::SysResult result;
        platform::FileHandle file = platform::CreateFileForWrite(path, &result);
        if (file != platform::kInvalidFile) {
            std::uint32_t written = 0;
            result = platform::WriteAll(file, source.data(), static_cast<std::uint32_t>(source.size()), written);
            platform::CloseFile(file);
        }
        if (result.ok) return true;
        LogWrite(LOG_SITE(LOG_ERROR, "BatchFolder::Write()"), "%s: LastError: [%lu], path: [%s].", "WriteFile()",
                 result.error, path.c_str());
        platform::DeleteFileAt(path);
        return false;
    }

    void DeleteBatchFiles(const MailBatch& batch) const {
        for (const BatchMail& mail : batch.mails) {
            if (!mail.fileName.empty()) platform::DeleteFileAt(PathOf(mail.fileName));
        }
    }

private:
    void Remove() const {
        DeleteFilesIn(m_path);
        platform::RemoveFolder(m_path);
    }

    std::string m_path;
    bool m_ready = false;
};

std::string FileName(std::size_t index) {
    char name[32];
    std::snprintf(name, sizeof name, "m%04u.eml", static_cast<unsigned>(index + 1));
    return name;
}

/// Writes the messages of a batch of several to their files; false, with the
/// files written so far deleted, when one cannot be written.
bool WriteBatchFiles(const BatchFolder& folder, MailBatch& batch) {
    for (std::size_t i = 0; i < batch.mails.size(); ++i) {
        BatchMail& mail = batch.mails[i];
        mail.fileName = FileName(i);
        if (!folder.Write(mail.fileName, mail.source)) {
            mail.fileName.clear();
            folder.DeleteBatchFiles(batch);
            for (BatchMail& unwritten : batch.mails) unwritten.fileName.clear();
            return false;
        }
        batch.fileArguments += (i ? " \"" : "\"") + folder.PathOf(mail.fileName) + "\"";
    }
    return true;
}

/// Runs one batch: through its files when there are several and they could be
/// written, else message by message.
void RunBatch(const BatchFolder& folder, MailBatch& batch, const BatchAction& action) {
    if (batch.mails.size() > 1 && folder.Ready() && WriteBatchFiles(folder, batch)) {
        action(batch);
        folder.DeleteBatchFiles(batch);
        return;
    }
    for (BatchMail& mail : batch.mails) {
        MailBatch single;
        single.mails.push_back(std::move(mail));
        action(single);
    }
}

std::vector<bool> JudgeOneByOne(const MailBatch& batch) {
    std::vector<bool> verdicts;
    for (const BatchMail& mail : batch.mails) {
        std::string output;
        verdicts.push_back(ExecBsfilter(mail.source.c_str(), mail.source.size(), &output, "") == kJudgedSpam);
    }
    return verdicts;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Whether the printed line names the file: its path as given, or the name alone.
bool NamesFile(const std::string& line, const std::string& fileName) {
    return line == fileName || EndsWith(line, "\\" + fileName) || EndsWith(line, "/" + fileName);
}

}  // namespace

void ForEachBatch(const std::vector<std::string>& ids, const std::string& option, BatchProgress& progress,
                  const BatchAction& action) {
    const BatchFolder folder;
    // Each file adds its quoted path and a space to the option.
    const std::size_t room = BsfilterArgumentRoom();
    const std::size_t pathBytes = folder.PathOf(FileName(0)).size() + 3;
    const std::size_t fitting = room > option.size() ? (room - option.size()) / pathBytes : 0;
    const std::size_t limit = std::max<std::size_t>(1, std::min(kMaxBatchMails, fitting));

    std::size_t next = 0;
    std::size_t batchSize = 1;
    int done = 0;
    while (next < ids.size()) {
        MailBatch batch;
        std::size_t bytes = 0;
        while (next < ids.size() && batch.mails.size() < batchSize && (batch.mails.empty() || bytes < kMaxBatchBytes)) {
            HostText source = GetHostSource(ids[next].c_str());
            if (source) {
                batch.mails.push_back({ids[next], source.get(), ""});
                bytes += batch.mails.back().source.size();
            }
            ++next;
        }
        if (batch.mails.empty()) break;
        const int count = static_cast<int>(batch.mails.size());
        RunBatch(folder, batch, action);
        done += count;
        progress.Step(done);
        ui::Current().PumpMessages();
        if (progress.CancelRequested()) break;
        batchSize = std::min(batchSize * 2, limit);
    }
}

bool LearnBatch(const MailBatch& batch, const std::string& option) {
    std::string output;
    if (batch.mails.size() == 1) {
        const std::string& source = batch.mails.front().source;
        return ExecBsfilterWithin(kDatabaseRunMs, source.c_str(), source.size(), &output, "%s", option.c_str()) == 0;
    }
    const int result =
        ExecBsfilterWithin(kDatabaseRunMs, nullptr, 0, &output, "%s %s", option.c_str(), batch.fileArguments.c_str());
    if (result == 0) return true;
    LogWrite(LOG_SITE(LOG_ERROR, "LearnBatch()"), "%s of %lu messages failed: exitCode: [%ld]; none counts as learned.",
             option.c_str(), static_cast<unsigned long>(batch.mails.size()), static_cast<long>(result));
    return false;
}

std::vector<bool> JudgeBatch(const MailBatch& batch) {
    if (batch.mails.size() == 1) return JudgeOneByOne(batch);
    std::string output;
    const int result = ExecBsfilter(nullptr, 0, &output, "--list-spam %s", batch.fileArguments.c_str());
    std::vector<bool> verdicts;
    if (ReadListedSpam(batch, result, output, &verdicts)) return verdicts;
    LogWrite(LOG_SITE(LOG_WARN, "JudgeBatch()"),
             "--list-spam of %lu messages: exitCode: [%ld] and its output disagree; judged one by one.",
             static_cast<unsigned long>(batch.mails.size()), static_cast<long>(result));
    return JudgeOneByOne(batch);
}

bool ReadListedSpam(const MailBatch& batch, int exitCode, const std::string& output, std::vector<bool>* verdicts) {
    std::vector<bool> spam(batch.mails.size(), false);
    bool anyListed = false;
    for (std::size_t start = 0; start < output.size();) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        std::string line = output.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        for (std::size_t i = 0; i < batch.mails.size(); ++i) {
            if (NamesFile(line, batch.mails[i].fileName)) spam[i] = anyListed = true;
        }
        start = end + 1;
    }
    if (!(exitCode == kJudgedSpam && anyListed) && !(exitCode == kJudgedClean && !anyListed)) return false;
    *verdicts = std::move(spam);
    return true;
}

}  // namespace commands
