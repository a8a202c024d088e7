#include "commands/SpamCommands.h"

#include "LoadMessage.h"
#include "Util.h"
#include "bsfilter/Bsfilter.h"
#include "bsfilter/BsfilterClues.h"
#include "bsfilter/MessageJudgement.h"
#include "commands/BatchCommand.h"
#include "commands/BatchJudging.h"
#include "commands/LearnCommands.h"
#include "commands/MailBatches.h"
#include "commands/MailEdits.h"
#include "commands/ListCommands.h"
#include "commands/MenuCommand.h"
#include "commands/NotSpam.h"
#include "commands/OverriddenLists.h"
#include "commands/TakenOffWhiteList.h"
#include "commands/VerdictExplanation.h"
#include "config/Settings.h"
#include "filter/CommandVerdicts.h"
#include "filter/IncomingDecision.h"
#include "filter/SpamAction.h"
#include "host/HostText.h"
#include "Paths.h"
#include "lists/LiveLists.h"
#include "lists/SaveFailureBox.h"
#include "log/Logger.h"
#include "record/FilterRecord.h"
#include "record/RecordSummary.h"
#include "resources/ResourceIds.h"
#include "text/Cp932.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace commands {

namespace {

// Host functions that only the dispositions use; the results are the host's affair.
void MarkRead(const std::string& id) {
    if (g_host.SetStatus) g_host.SetStatus(id.c_str(), 1, 0);
}

void Select(const std::string& id, bool select) {
    if (g_host.SetSel) g_host.SetSel(id.c_str(), select ? 1 : 0);
}

// The host runs its own filters again over the selection, and with them ours
// at once for each message: for the messages in `verdicts` bsfilter's verdict
// is taken from there, only during this call.
void RunHostFilters(const CommandVerdicts& verdicts) {
    if (!g_host.Command) return;
    const CommandVerdictsScope known(verdicts);
    g_host.Command(nullptr, "FilterSelected");
}

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Selects in the host's list those of `selected` that are in `kept`, and
// deselects the others.
void Reselect(const std::vector<std::string>& selected, const std::vector<std::string>& kept) {
    for (const std::string& id : selected) Select(id, Contains(kept, id));
}

// For the log: the message's Message-Id as incoming filtering reads it.
std::string MessageIdOf(const std::string& source) {
    return Util::FlattenToLine(Util::GetDecodedHeaderField(source, "Message-Id"));
}

bool MovesSpam(int processSpamMail) { return processSpamMail == GoTrash || processSpamMail == GoFolder; }

// One call moves them all; a host without the move, an empty folder or an
// empty list leaves the messages where they are.
void MoveToSpamFolder(const std::vector<std::string>& ids, int processSpamMail) {
    const std::string folder = GetSpamTargetFolder(processSpamMail);
    if (folder.empty() || ids.empty() || !g_host.MoveMessages) return;
    g_host.MoveMessages(JoinMailIds(ids).c_str(), folder.c_str(), 0);
}

// Process as spam, after learning: the learned messages marked read, then
// moved, tagged or left, as incoming spam would be. A message the user has
// just taught as spam is spam to the host's filtering that follows.
void DisposeOfLearnedSpam(const std::vector<std::string>& selected, const std::vector<std::string>& processed,
                          const std::vector<std::string>& learned) {
    const int processSpamMail = g_kestroProfile.GetProcessSpamMail();
    std::vector<std::string> toMove;
    CommandVerdicts verdicts;
    for (const std::string& id : processed) {
        if (g_kestroProfile.GetSetReadToSpamMail()) MarkRead(id);
        if (MovesSpam(processSpamMail)) toMove.push_back(id);
        if (processSpamMail == AddHeader) {
            HostText source = GetHostSource(id.c_str());
            if (!source) continue;
            std::string tagged;
            AddSpamHeaderToMail(id, source.get(), std::strlen(source.get()), &tagged);
            // One bsfilter could not learn is judged again, as the command's.
            const bsfilter::Verdict verdict =
                Contains(learned, id) ? bsfilter::Verdict::Spam : bsfilter::Verdict::Failed;
            verdicts.Remember(source.get(), verdict);
            if (!tagged.empty()) verdicts.Remember(tagged, verdict);
        }
    }
    if (MovesSpam(processSpamMail)) MoveToSpamFolder(toMove, processSpamMail);
    if (processSpamMail == AddHeader) {
        Reselect(selected, processed);
        RunHostFilters(verdicts);
    }
}

void ProcessAsSpam(ui::Dialogs& dialogs, ui::WindowHandle owner, const std::vector<std::string>& selected,
                   BatchProgress& progress) {
    std::vector<std::string> processed;
    const LearnOutcome outcome = LearnMails(selected, bsfilter::Lesson::AddSpam, &processed, progress);
    const bool listSaved = SaveWhiteListAfterTakingOff(outcome.lookedForSenders, outcome.takenOffWhiteList);
    progress.BeginPostProcessing();
    if (outcome.learned > 0 && UpdateBsfilterDb() != 0) {
        // Nothing is disposed of: the messages are learned but the database does not use them yet.
        progress.Close();
        ShowAlways(dialogs, owner, LoadMessage(IDS_LEARN_FAILED), IDS_PROCESS_AS_SPAM_RESULT_CAPTION, ui::Icon::Error);
    } else {
        DisposeOfLearnedSpam(selected, processed, outcome.learnedIds);
        progress.Close();
        ShowMailCommandResult(
            dialogs, owner,
            WithTakenOffWhiteList(
                WithNotLearned(
                    LoadMessage(IDS_PROCESS_AS_SPAM_RESULT, static_cast<int>(selected.size()), outcome.learned),
                    outcome),
                outcome.takenOffWhiteList),
            LoadMessage(IDS_PROCESS_AS_SPAM_RESULT_CAPTION));
    }
    if (!listSaved) ShowListSaveFailure(dialogs, owner, g_whiteListFile);
    record::SaveFilterRecord();
}

void JudgeAndProcess(ui::Dialogs& dialogs, ui::WindowHandle owner, const std::vector<std::string>& selected,
                     BatchProgress& progress) {
    std::vector<std::string> spam, clean, takenOffWhiteList, letThroughOnArrival;
    int unjudged = 0;
    // What the host's filtering after the loop is told of the messages, as
    // they are now: judged here, perhaps changed since by a header.
    CommandVerdicts known;
    // A failed run counts as clean, as it does for incoming mail, and is
    // counted; it is no verdict for the host's filtering, which asks bsfilter
    // again (and does not count the message as incoming).
    ForEachBatch(selected, "--list-spam", progress, [&](const MailBatch& batch) {
        const std::vector<bsfilter::Verdict> verdicts = JudgeBatch(batch);
        for (std::size_t i = 0; i < batch.mails.size(); ++i) {
            const std::string& id = batch.mails[i].id;
            const std::string& source = batch.mails[i].source;
            known.Remember(source, verdicts[i]);
            if (verdicts[i] == bsfilter::Verdict::Failed) {
                ++unjudged;
                LogWrite(LOG_SITE(LOG_ERROR, "OnJudgeAndProcess()"),
                         "bsfilter did not judge the message: Message-Id: [%s].", MessageIdOf(source).c_str());
            }
            std::string changed;
            if (verdicts[i] == bsfilter::Verdict::Spam) {
                spam.push_back(id);
                if (std::optional<std::string> sender = SenderTheListsLetThrough(source)) {
                    letThroughOnArrival.push_back(*sender);
                }
                if (g_kestroProfile.GetSetReadToSpamMail()) MarkRead(id);
                if (g_kestroProfile.GetProcessSpamMail() == AddHeader) {
                    AddSpamHeaderToMail(id, source.c_str(), source.size(), &changed);
                }
                if (g_kestroProfile.GetRemoveSpamFromWhiteList()) {
                    const std::vector<std::string> removed = RemoveSpamSenderFromWhiteList(source);
                    takenOffWhiteList.insert(takenOffWhiteList.end(), removed.begin(), removed.end());
                }
            } else {
                clean.push_back(id);
                if (!g_kestroProfile.GetDontRemoveSpamHeader()) {
                    RemoveSpamHeaderFromMail(id, source.c_str(), source.size(), &changed);
                }
            }
            if (!changed.empty()) known.Remember(changed, verdicts[i]);
        }
    });
    record::NoteProcessed(spam.size(), clean.size());
    const bool listSaved =
        SaveWhiteListAfterTakingOff(!spam.empty() && g_kestroProfile.GetRemoveSpamFromWhiteList(), takenOffWhiteList);
    progress.BeginPostProcessing();

    const int processSpamMail = g_kestroProfile.GetProcessSpamMail();
    if (MovesSpam(processSpamMail)) {
        for (const std::string& id : spam) Select(id, false);
        MoveToSpamFolder(spam, processSpamMail);
    }
    // The host's own filters run again over the clean messages, and over the
    // tagged spam too when spam stays in place with the header.
    std::vector<std::string> refiltered = clean;
    if (processSpamMail == AddHeader) refiltered.insert(refiltered.end(), spam.begin(), spam.end());
    Reselect(selected, refiltered);
    RunHostFilters(known);
    progress.Close();

    std::string text =
        LoadMessage(IDS_JUDGE_AND_PROCESS_RESULT, static_cast<int>(selected.size()), static_cast<int>(spam.size()));
    if (unjudged > 0) text += "\r\n" + LoadMessage(IDS_JUDGE_AND_PROCESS_UNJUDGED, unjudged);
    text = WithOverriddenLists(text, static_cast<int>(letThroughOnArrival.size()), letThroughOnArrival);
    ShowMailCommandResult(dialogs, owner, WithTakenOffWhiteList(text, takenOffWhiteList),
                          LoadMessage(IDS_JUDGE_AND_PROCESS_RESULT_CAPTION));
    if (!listSaved) ShowListSaveFailure(dialogs, owner, g_whiteListFile);
    record::SaveFilterRecord();
}

// The line on the verdict the message got when it arrived, when the record knows it.
std::string WithArrival(const std::string& message) {
    const std::string line = record::ArrivalLine(message);
    return line.empty() ? line : "\r\n" + line + "\r\n";
}

// The selected message whose text is the one the host gave as its current
// message; empty when none is.
std::string FindSelectedMailWithSource(const std::string& message) {
    for (const std::string& id : GetSelectedMailIds()) {
        const HostText source = GetHostSource(id.c_str());
        if (source && message == source.get()) return id;
    }
    return std::string();
}

// What the report's buttons do with the reported message: the buttons were
// the user's choice, so neither asks first.
void ActOnReportedMail(ui::UserInterface& userInterface, ui::WindowHandle owner, ui::ReportChoice choice,
                       const std::string& message) {
    if (choice == ui::ReportChoice::NotSpam) {
        const std::string id = FindSelectedMailWithSource(message);
        if (id.empty()) {
            return ShowAlways(userInterface, owner, LoadMessage(IDS_REPORT_MAIL_NOT_FOUND), IDS_NOT_SPAM_RESULT_CAPTION,
                              ui::Icon::Warning);
        }
        NotSpamOneMail(userInterface, owner, id);
    } else if (choice == ui::ReportChoice::AddSenderToWhiteList) {
        const int added = AddSenderToWhiteList(message);
        const bool saved = added == 0 || SaveLiveWhiteList();
        ShowMailCommandResult(userInterface, owner, LoadMessage(IDS_ADD_SENDER_TO_WHITE_LIST_RESULT, added),
                              LoadMessage(IDS_ADD_SENDER_TO_WHITE_LIST_RESULT_CAPTION));
        if (!saved) ShowListSaveFailure(userInterface, owner, g_whiteListFile);
    }
}

// The verdict is what the user asked to see, so it is shown whatever
// DisableResultMsgbox says; the message is not changed. The one judging run
// has "--debug", which adds its clue lines to the output and changes neither
// the verdict nor the exit code; the output is shown without them, as a run
// without the option gives it, and they explain the verdict below it. The
// message goes as incoming filtering hands it over, as a named file, so that
// bsfilter prints its combined probability and a run it did not finish is
// told from "clean".
void JudgeOneMail(ui::UserInterface& userInterface, ui::WindowHandle owner) {
    if (!CheckBsfilterAvailable(userInterface, owner)) return;
    std::optional<ui::WaitCursor> waiting(std::in_place, userInterface);
    HostText source = GetHostSource(nullptr);
    if (!source) return;
    const std::string message = source.get();
    source.reset();
    std::string debugOutput;
    const bsfilter::Judgement judgement = bsfilter::JudgeMessage(
        std::string_view(message).substr(0, LengthForBsfilter(message)), "--debug", &debugOutput);
    if (judgement.verdict == bsfilter::Verdict::Failed) {
        LogWrite(LOG_SITE(LOG_ERROR, "OnJudgeOneMail()"),
                 "bsfilter did not judge the message: exitCode: [%d], Message-Id: [%s].", judgement.exitCode,
                 MessageIdOf(message).c_str());
    }
    Util::NormalizeLineEnds(debugOutput);
    const std::string output = bsfilter::WithoutDebugLines(debugOutput);
    const unsigned textId = judgement.verdict == bsfilter::Verdict::Spam    ? IDS_JUDGE_ONE_MAIL_SPAM
                            : judgement.verdict == bsfilter::Verdict::Clean ? IDS_JUDGE_ONE_MAIL_CLEAN
                                                                            : IDS_JUDGE_ONE_MAIL_FAILED;
    const char* mailbox = g_host.GetCurrentMailBox ? g_host.GetCurrentMailBox() : nullptr;
    const VerdictExplanation explanation = ExplainVerdict(message, mailbox ? mailbox : "", judgement, debugOutput);
    // First the story of the message, then bsfilter's own verdict text and
    // output, then the steps.
    std::string text = explanation.summary + "\r\n" + LoadMessage(textId) + "\r\n\r\n" + output;
    // One blank line between bsfilter's output, when it printed something, and the steps.
    if (!output.empty()) text += cp932::EndsWithChar(output, '\n') ? "\r\n" : "\r\n\r\n";
    text += explanation.details;
    text += WithArrival(message);
    waiting.reset();
    const ui::ReportChoice choice =
        userInterface.ShowVerdictReport(owner, text, LoadMessage(IDS_JUDGE_ONE_MAIL_RESULT_CAPTION));
    ActOnReportedMail(userInterface, owner, choice, message);
}

// No bsfilter run, so no check that bsfilter is there; DontRemoveSpamHeader
// is for the automatic removals only, not for this command.
void RemoveSpamHeader(ui::UserInterface& userInterface, ui::WindowHandle owner) {
    const MailCommandTexts texts{IDS_REMOVE_SPAM_HEADER_CONFIRM, IDS_REMOVE_SPAM_HEADER_CAPTION,
                                 IDS_REMOVE_SPAM_HEADER_RESULT, IDS_REMOVE_SPAM_HEADER_RESULT_CAPTION};
    RunMailCommand(
        userInterface, owner, texts,
        [](const std::string& id, const std::string& source) {
            return RemoveSpamHeaderFromMail(id, source.c_str(), source.size()) ? 1 : 0;
        },
        nullptr, ResultArguments::SelectionAndCount);
}

// A command that hands the selection to bsfilter: the shared start, bsfilter
// checked first, then `body` with the selection and the progress.
void RunBsfilterCommand(ui::UserInterface& userInterface, ui::WindowHandle owner, unsigned confirmationId,
                        unsigned captionId,
                        void (*body)(ui::Dialogs&, ui::WindowHandle, const std::vector<std::string>&, BatchProgress&)) {
    RunBatchCommand(userInterface, owner, {LoadMessage(confirmationId), LoadMessage(captionId), true},
                    [&](const std::vector<std::string>& selected, BatchProgress& progress) {
                        body(userInterface, owner, selected, progress);
                    });
}

}  // namespace

std::string GetSpamTargetFolder(int processSpamMail) {
    const char* current = g_host.GetCurrentMailBox ? g_host.GetCurrentMailBox() : nullptr;
    const std::string mailbox = current ? current : "";
    const std::string folder = SpamTargetFolder(processSpamMail, mailbox);
    // The host's move takes the trash by its full path; SpamFolder goes as the user wrote it.
    return processSpamMail == GoTrash ? FolderInMailbox(folder, mailbox) : folder;
}

std::string JoinMailIds(const std::vector<std::string>& ids) {
    std::string joined;
    for (const std::string& id : ids) joined += (joined.empty() ? "" : "|") + id;
    return joined;
}

}  // namespace commands

void TOLVANE_HOST_CALL OnProcessAsSpam(void* window, std::intptr_t) {
    commands::RunMenuCommand(window, [](ui::UserInterface& userInterface, ui::WindowHandle owner) {
        commands::RunBsfilterCommand(userInterface, owner, IDS_PROCESS_AS_SPAM_CONFIRM, IDS_PROCESS_AS_SPAM_CAPTION,
                                     commands::ProcessAsSpam);
    });
}

void TOLVANE_HOST_CALL OnJudgeAndProcess(void* window, std::intptr_t) {
    commands::RunMenuCommand(window, [](ui::UserInterface& userInterface, ui::WindowHandle owner) {
        commands::RunBsfilterCommand(userInterface, owner, IDS_JUDGE_AND_PROCESS_CONFIRM,
                                     IDS_JUDGE_AND_PROCESS_CAPTION, commands::JudgeAndProcess);
    });
}

void TOLVANE_HOST_CALL OnJudgeOneMail(void* window, std::intptr_t) {
    commands::RunMenuCommand(window, commands::JudgeOneMail);
}

void TOLVANE_HOST_CALL OnRemoveSpamHeader(void* window, std::intptr_t) {
    commands::RunMenuCommand(window, commands::RemoveSpamHeader);
}
