#include "commands/BatchLearning.h"

#include "bsfilter/BatchOutput.h"
#include "bsfilter/Bsfilter.h"
#include "bsfilter/DbStatus.h"
#include "log/Logger.h"

#include <algorithm>
#include <map>

namespace commands {

namespace {

bool LearnAlone(const BatchMail& mail, bsfilter::Lesson lesson) {
    const std::string_view text = TextForBsfilter(mail.source);
    std::string output;
    BsfilterRunRequest run;
    run.options = bsfilter::LessonOption(lesson);
    run.input = text.data();
    run.inputLength = text.size();
    run.output = &output;
    run.runMs = kDatabaseRunMs;
    return ExecBsfilter(run) == 0;
}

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
void AddToMessageCount(bsfilter::Lesson lesson, const std::map<std::string, long>& languages) {
    const char* const function = "LearnBatch()";
    const char* const option = bsfilter::LessonOption(lesson);
    const bool spam = bsfilter::IsSpamLesson(lesson);
    const bool takesOff = bsfilter::TakesOff(lesson);
    const std::map<std::string, long> counts = takesOff ? HeldOf(languages, spam) : languages;
    if (counts.empty()) {
        if (!languages.empty()) {
            LogWrite(LOG_SITE(LOG_ERROR, function),
                     "the message count of a failed %s is left: the database holds none of it, or its status "
                     "could not be read.",
                     option);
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
                 option, static_cast<long>(result));
    }
}

}  // namespace

std::string LearningOptions(bsfilter::Lesson lesson) {
    return std::string("--show-process ") + bsfilter::LessonOption(lesson);
}

std::vector<bool> LearnBatch(const MailBatch& batch, bsfilter::Lesson lesson) {
    const char* const option = bsfilter::LessonOption(lesson);
    std::vector<bool> learned(batch.mails.size(), false);
    std::vector<std::size_t> pending = AllIndices(batch.mails.size());
    while (!pending.empty()) {
        if (pending.size() == 1) {
            learned[pending.front()] = LearnAlone(batch.mails[pending.front()], lesson);
            break;
        }
        // The first run is the whole batch; a later one, what is left of it.
        MailBatch rest;
        if (pending.size() < batch.mails.size()) rest = SubBatch(batch, pending);
        const MailBatch& run = pending.size() < batch.mails.size() ? rest : batch;
        std::string output;
        BsfilterRunRequest request;
        request.options = LearningOptions(lesson) + " " + run.fileArguments;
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
                     option, static_cast<unsigned long>(run.mails.size()), static_cast<long>(result));
            break;
        }
        // bsfilter names a message before it learns it, so the ones before
        // the one it failed on are learned and the rest were never read.
        const std::size_t learnedCount = taken.lastNamedFailed ? taken.count - 1 : taken.count;
        const std::size_t done = std::min(learnedCount + 1, pending.size());
        for (std::size_t i = 0; i < learnedCount; ++i) learned[pending[i]] = true;
        AddToMessageCount(lesson, bsfilter::CountLanguages(taken, learnedCount));
        LogWrite(LOG_SITE(LOG_ERROR, "LearnBatch()"),
                 "%s of %lu messages failed: exitCode: [%ld]; %lu count as learned, the %s one as failed, %lu go "
                 "again.",
                 option, static_cast<unsigned long>(run.mails.size()), static_cast<long>(result),
                 static_cast<unsigned long>(learnedCount),
                 taken.lastNamedFailed ? "last named" : taken.count == 0 ? "first" : "next",
                 static_cast<unsigned long>(pending.size() - done));
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(done));
    }
    return learned;
}

}  // namespace commands
