#include "commands/BatchJudging.h"

#include "bsfilter/BatchOutput.h"
#include "bsfilter/Bsfilter.h"
#include "bsfilter/MessageJudgement.h"
#include "log/Logger.h"

namespace commands {

namespace {

/// A message of a batch judged in a run of its own, from its text: its batch
/// file may be what the run before failed on (gone, or held by another program).
bsfilter::Verdict JudgeAlone(const BatchMail& mail) {
    return bsfilter::JudgeMessage(TextForBsfilter(mail.source), "", nullptr).verdict;
}

}  // namespace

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
        const std::vector<bsfilter::Verdict> judged = bsfilter::ReadJudgedFiles(PrintedPaths(run), result, output);
        std::vector<std::size_t> unjudged;
        for (std::size_t i = 0; i < judged.size(); ++i) {
            verdicts[pending[i]] = judged[i];
            if (judged[i] == bsfilter::Verdict::Failed) unjudged.push_back(pending[i]);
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
