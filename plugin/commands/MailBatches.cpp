#include "commands/MailBatches.h"

#include "Paths.h"
#include "bsfilter/BatchOutput.h"
#include "bsfilter/Bsfilter.h"
#include "bsfilter/DbStatus.h"
#include "bsfilter/MessageJudgement.h"
#include "filter/IncomingDecision.h"
#include "host/HostText.h"
#include "log/Logger.h"
#include "platform/Clock.h"
#include "platform/Files.h"

#include <algorithm>
#include <cstdio>

namespace commands {

namespace {

std::string_view TextForBsfilter(const std::string& source) {
    return std::string_view(source).substr(0, LengthForBsfilter(source));
}

/// The private folder of the commands' batch files. It stays between commands,
/// empty: bsfilter runs in it, and a child's current folder may be held a
/// moment after the child has ended, so it could not always be removed.
class BatchFolder {
public:
    BatchFolder() : m_path(g_workFolder + "\\Batch") {
        // A command that crashed left its files behind: they hold the user's mail.
        bsfilter::DeleteMessageFilesIn(m_path, {}, "BatchFolder()");
        const platform::SysResult made = platform::MakeSureDirectoryPathExists(m_path + "\\");
        m_ready = made.ok;
        if (!m_ready) {
            LogWrite(LOG_SITE(LOG_ERROR, "BatchFolder()"), "%s: LastError: [%lu], path: [%s].",
                     "MakeSureDirectoryPathExists()", made.error, m_path.c_str());
        }
    }
    /// Also what could not be deleted after its batch's run.
    ~BatchFolder() { bsfilter::DeleteMessageFilesIn(m_path, {}, "BatchFolder()"); }
    BatchFolder(const BatchFolder&) = delete;
    BatchFolder& operator=(const BatchFolder&) = delete;

    bool Ready() const { return m_ready; }
    const std::string& Path() const { return m_path; }
    std::string PathOf(const std::string& name) const { return m_path + "\\" + name; }

    /// Writes the bytes bsfilter reads of the message, so that it reads from
    /// the file what it would read from its standard input.
    bool Write(const std::string& name, const std::string& source) const {
        return bsfilter::WriteMessageFile(PathOf(name), TextForBsfilter(source), "BatchFolder::Write()");
    }

    void DeleteBatchFiles(const MailBatch& batch) const {
        for (const BatchMail& mail : batch.mails) {
            if (!mail.fileName.empty()) bsfilter::DeleteMessageFile(PathOf(mail.fileName), "BatchFolder()");
        }
    }

private:
    std::string m_path;
    bool m_ready = false;
};

std::string FileName(std::size_t index) {
    char name[32];
    std::snprintf(name, sizeof name, "m%04u.eml", static_cast<unsigned>(index + 1));
    return name;
}

std::string FileArguments(const std::vector<BatchMail>& mails) {
    std::string arguments;
    for (const BatchMail& mail : mails) arguments += (arguments.empty() ? "\"" : " \"") + mail.fileName + "\"";
    return arguments;
}

/// The messages of `batch` at `indices`, with their files, as a batch of its own.
MailBatch SubBatch(const MailBatch& batch, const std::vector<std::size_t>& indices) {
    MailBatch part;
    part.folder = batch.folder;
    for (std::size_t index : indices) part.mails.push_back(batch.mails[index]);
    part.fileArguments = FileArguments(part.mails);
    return part;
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
    }
    batch.folder = folder.Path();
    batch.fileArguments = FileArguments(batch.mails);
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

/// A message of a batch judged in a run of its own, from its text: its batch
/// file may be what the run before failed on (gone, or held by another program).
bsfilter::Verdict JudgeAlone(const BatchMail& mail) {
    return bsfilter::JudgeMessage(TextForBsfilter(mail.source), "", nullptr).verdict;
}

bool LearnAlone(const BatchMail& mail, const std::string& option) {
    const std::string_view text = TextForBsfilter(mail.source);
    std::string output;
    BsfilterRunRequest run;
    run.options = option;
    run.input = text.data();
    run.inputLength = text.size();
    run.output = &output;
    run.runMs = kDatabaseRunMs;
    return ExecBsfilter(run) == 0;
}

/// The batch's files as bsfilter prints them back: by the names it was given.
std::vector<std::string> PrintedPaths(const MailBatch& batch) {
    std::vector<std::string> paths;
    for (const BatchMail& mail : batch.mails) paths.push_back(mail.fileName);
    return paths;
}

std::vector<std::size_t> AllIndices(std::size_t count) {
    std::vector<std::size_t> indices(count);
    for (std::size_t i = 0; i < count; ++i) indices[i] = i;
    return indices;
}

}  // namespace

std::size_t NextBatchSize(std::size_t size, std::uint64_t elapsedMs, std::uint64_t startMs, std::size_t limit) {
    std::uint64_t next = static_cast<std::uint64_t>(size) * kBatchGrowth;
    if (size > 1 && elapsedMs > startMs) {
        const std::uint64_t perMessageUs = std::max<std::uint64_t>(1, (elapsedMs - startMs) * 1000 / (size - 1));
        const std::uint64_t budgetMs =
            std::max(kBatchHoldGoalMs > startMs ? kBatchHoldGoalMs - startMs : 0, kBatchHoldGoalMs / 2);
        next = std::min(next, 1 + budgetMs * 1000 / perMessageUs);
    }
    next = std::min(next, static_cast<std::uint64_t>(limit));
    return std::max<std::size_t>(1, static_cast<std::size_t>(next));
}

void ForEachBatch(const std::vector<std::string>& ids, const std::string& option, BatchProgress& progress,
                  const BatchAction& action) {
    const BatchFolder folder;
    // Each file adds its quoted path and a space to the option.
    const std::size_t room = BsfilterArgumentRoom();
    const std::size_t nameBytes = FileName(0).size() + 3;
    const std::size_t limit = std::max<std::size_t>(1, room > option.size() ? (room - option.size()) / nameBytes : 0);

    std::size_t next = 0;
    std::size_t batchSize = 1;
    std::uint64_t shortestMs = UINT64_MAX;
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
        const std::size_t count = batch.mails.size();
        const std::uint64_t started = platform::MonotonicMs();
        RunBatch(folder, batch, action);
        const std::uint64_t elapsed = platform::MonotonicMs() - started;
        done += static_cast<int>(count);
        progress.Step(done);
        if (progress.CancelRequested()) break;
        shortestMs = std::min(shortestMs, elapsed);
        batchSize = NextBatchSize(count, elapsed, shortestMs, limit);
    }
}

std::string LearningOptions(const std::string& option) { return "--show-process " + option; }

namespace {

/// The languages' counts, each cut to what the database holds of `spam` or
/// clean messages, so that taking them off never makes a count negative
/// (bsfilter itself never goes below 0). Nothing when the status cannot be read.
std::map<std::string, long> HeldOf(const std::map<std::string, long>& languages, bool spam) {
    std::string status;
    if (ExecBsfilter(nullptr, 0, &status, "--show-db-status") != 0) return {};
    const std::map<std::string, bsfilter::LearnedCounts> held = bsfilter::ReadLearnedCountsByLanguage(status);
    std::map<std::string, long> cut;
    for (const auto& language : languages) {
        const auto found = held.find(language.first);
        if (found == held.end()) continue;
        const long long count = spam ? found->second.spam : found->second.clean;
        const long taken = static_cast<long>(std::min<long long>(language.second, count));
        if (taken > 0) cut[language.first] = taken;
    }
    return cut;
}

/// Adds what a failed run took to the message count of the database it
/// changed ("--sub-*" take it off), which bsfilter writes only at a good end.
void AddToMessageCount(const std::string& option, const std::map<std::string, long>& languages) {
    const char* const function = "LearnBatch()";
    const bool spam = option == "--add-spam" || option == "--sub-spam";
    const bool takesOff = option == "--sub-spam" || option == "--sub-clean";
    const std::map<std::string, long> counts = takesOff ? HeldOf(languages, spam) : languages;
    if (counts.empty()) {
        if (!languages.empty()) {
            LogWrite(LOG_SITE(LOG_ERROR, function),
                     "the message count of a failed %s is left: the database holds none of it, or its status "
                     "could not be read.",
                     option.c_str());
        }
        return;
    }
    const std::string import = bsfilter::MessageCountImport(counts, takesOff ? -1 : 1);
    std::string output;
    BsfilterRunRequest run;
    run.options = spam ? "--import-spam" : "--import-clean";
    run.input = import.data();
    run.inputLength = import.size();
    run.output = &output;
    run.runMs = kDatabaseRunMs;
    const int result = ExecBsfilter(run);
    if (result != 0) {
        LogWrite(LOG_SITE(LOG_ERROR, function), "the message count of a failed %s: exitCode: [%ld].",
                 option.c_str(), static_cast<long>(result));
    }
}

}  // namespace

std::vector<bool> LearnBatch(const MailBatch& batch, const std::string& option) {
    std::vector<bool> learned(batch.mails.size(), false);
    std::vector<std::size_t> pending = AllIndices(batch.mails.size());
    while (!pending.empty()) {
        if (pending.size() == 1) {
            learned[pending.front()] = LearnAlone(batch.mails[pending.front()], option);
            break;
        }
        // The first run is the whole batch; a later one, what is left of it.
        MailBatch rest;
        if (pending.size() < batch.mails.size()) rest = SubBatch(batch, pending);
        const MailBatch& run = pending.size() < batch.mails.size() ? rest : batch;
        std::string output;
        BsfilterRunRequest request;
        request.options = LearningOptions(option) + " " + run.fileArguments;
        request.output = &output;
        request.folder = run.folder;
        request.runMs = kDatabaseRunMs;
        const int result = ExecBsfilter(request);
        if (result == 0) {
            for (std::size_t index : pending) learned[index] = true;
            break;
        }
        const bsfilter::TakenFiles taken = bsfilter::ReadTakenFiles(PrintedPaths(run), output);
        if (taken.count == 0 && !taken.firstUnread) {
            LogWrite(LOG_SITE(LOG_ERROR, "LearnBatch()"),
                     "%s of %lu messages failed: exitCode: [%ld], no message named; none counts as learned.",
                     option.c_str(), static_cast<unsigned long>(run.mails.size()), static_cast<long>(result));
            break;
        }
        // bsfilter names a message before it learns it. The run failed on
        // the last one it named, or before it named the next one (the first,
        // when it named none: that file could not be read); the ones before
        // that are learned, the rest were never read.
        const std::size_t learnedCount = taken.lastNamedFailed ? taken.count - 1 : taken.count;
        const std::size_t done = std::min(learnedCount + 1, pending.size());
        for (std::size_t i = 0; i < learnedCount; ++i) learned[pending[i]] = true;
        AddToMessageCount(option, bsfilter::CountLanguages(taken, learnedCount));
        LogWrite(LOG_SITE(LOG_ERROR, "LearnBatch()"),
                 "%s of %lu messages failed: exitCode: [%ld]; %lu count as learned, the %s one as failed, %lu go "
                 "again.",
                 option.c_str(), static_cast<unsigned long>(run.mails.size()), static_cast<long>(result),
                 static_cast<unsigned long>(learnedCount),
                 taken.lastNamedFailed ? "last named" : taken.count == 0 ? "first" : "next",
                 static_cast<unsigned long>(pending.size() - done));
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(done));
    }
    return learned;
}

std::vector<bsfilter::Verdict> JudgeBatch(const MailBatch& batch) {
    std::vector<bsfilter::Verdict> verdicts(batch.mails.size(), bsfilter::Verdict::Failed);
    std::vector<std::size_t> pending = AllIndices(batch.mails.size());
    while (pending.size() > 1) {
        // The first run is the whole batch; a later one, what is left of it.
        MailBatch rest;
        if (pending.size() < batch.mails.size()) rest = SubBatch(batch, pending);
        const MailBatch& run = pending.size() < batch.mails.size() ? rest : batch;
        std::string output;
        BsfilterRunRequest request;
        request.options = "--list-spam " + run.fileArguments;
        request.output = &output;
        request.folder = run.folder;
        const int result = ExecBsfilter(request);
        const std::vector<std::optional<bool>> judged = bsfilter::ReadJudgedFiles(PrintedPaths(run), result, output);
        std::vector<std::size_t> unjudged;
        for (std::size_t i = 0; i < judged.size(); ++i) {
            if (judged[i]) {
                verdicts[pending[i]] = *judged[i] ? bsfilter::Verdict::Spam : bsfilter::Verdict::Clean;
            } else {
                unjudged.push_back(pending[i]);
            }
        }
        if (unjudged.empty()) return verdicts;
        LogWrite(LOG_SITE(LOG_WARN, "JudgeBatch()"),
                 "--list-spam of %lu messages: exitCode: [%ld]; %lu without a verdict, judged again.",
                 static_cast<unsigned long>(run.mails.size()), static_cast<long>(result),
                 static_cast<unsigned long>(unjudged.size()));
        pending = std::move(unjudged);
        // A run that judged nothing tells nothing of the rest: each goes alone.
        if (pending.size() == run.mails.size()) break;
        // It died on the first message it did not judge, which goes alone;
        // the rest go together again.
        verdicts[pending.front()] = JudgeAlone(batch.mails[pending.front()]);
        pending.erase(pending.begin());
    }
    for (std::size_t index : pending) verdicts[index] = JudgeAlone(batch.mails[index]);
    return verdicts;
}

}  // namespace commands
