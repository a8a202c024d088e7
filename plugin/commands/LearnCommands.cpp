// The commands that teach bsfilter from the selected messages, update its
// database and show its status.

#include "commands/LearnCommands.h"

#include "LoadMessage.h"
#include "Paths.h"
#include "Util.h"
#include "bsfilter/Bsfilter.h"
#include "commands/BatchCommand.h"
#include "commands/BatchLearning.h"
#include "commands/FilterStopNotice.h"
#include "commands/LearningAdvice.h"
#include "commands/MailBatches.h"
#include "commands/MailEdits.h"
#include "commands/MenuCommand.h"
#include "commands/TakenOffWhiteList.h"
#include "config/Settings.h"
#include "lists/LiveLists.h"
#include "lists/SaveFailureBox.h"
#include "record/FilterRecord.h"
#include "record/RecordSummary.h"
#include "resources/ResourceIds.h"

#include <optional>

namespace commands {

namespace {

using bsfilter::Lesson;

// bsfilter's database status with CR LF line ends, or nothing when the run failed.
std::optional<std::string> ReadDbStatus() {
    std::string output;
    if (ExecBsfilter(nullptr, 0, &output, "--show-db-status") != 0) return std::nullopt;
    Util::NormalizeLineEnds(output);
    return output;
}

// The status report, below it what each language has learned, and last the
// line on too little learned while that holds.
std::string WithReport(std::string text, const std::optional<std::string>& report) {
    if (!report) return text;
    text += "\r\n\r\n" + *report;
    const std::string learned = LearnedByLanguageLines(*report);
    const std::string shortfall = LearningShortfallLine(*report);
    if (learned.empty() && shortfall.empty()) return text;
    Util::EndLine(text);
    return text + learned + shortfall;
}

void LearnSelectedMails(ui::UserInterface& userInterface, ui::WindowHandle owner, Lesson lesson) {
    const char* const option = bsfilter::LessonOption(lesson);
    const BatchCommandStart start{LoadMessage(IDS_LEARN_CONFIRM, option), LoadMessage(IDS_LEARN_CAPTION, option),
                                  true};
    RunBatchCommand(userInterface, owner, start, [&](const std::vector<std::string>& ids, BatchProgress& progress) {
        const LearnOutcome outcome = LearnMails(ids, lesson, nullptr, progress);
        const bool listSaved = SaveWhiteListAfterTakingOff(outcome.lookedForSenders, outcome.takenOffWhiteList);
        progress.BeginPostProcessing();
        const bool updated = outcome.learned == 0 || UpdateBsfilterDb() == 0;
        progress.Close();

        // A failed update is always reported: the messages are learned but not yet in use.
        if (!updated) {
            ShowAlways(userInterface, owner, LoadMessage(IDS_LEARN_FAILED), IDS_LEARN_RESULT_CAPTION, ui::Icon::Error);
        } else {
            const std::string text = WithTakenOffWhiteList(
                WithReport(WithNotLearned(LoadMessage(IDS_LEARN_RESULT, outcome.learned, option), outcome),
                           ReadDbStatus()),
                outcome.takenOffWhiteList);
            ShowMailCommandResult(userInterface, owner, text, LoadMessage(IDS_LEARN_RESULT_CAPTION));
        }
        if (!listSaved) ShowListSaveFailure(userInterface, owner, g_whiteListFile);
        record::SaveFilterRecord();
    });
}

void UpdateDb(ui::UserInterface& userInterface, ui::WindowHandle owner) {
    if (!CheckBsfilterAvailable(userInterface, owner)) return;
    std::optional<ui::WaitCursor> waiting(std::in_place, userInterface);
    if (UpdateBsfilterDb() != 0) {
        waiting.reset();
        return ShowAlways(userInterface, owner, LoadMessage(IDS_UPDATE_DB_FAILED), IDS_UPDATE_DB_RESULT_CAPTION,
                          ui::Icon::Error);
    }
    const std::string text = WithReport(LoadMessage(IDS_UPDATE_DB_RESULT), ReadDbStatus());
    waiting.reset();
    ShowMailCommandResult(userInterface, owner, text, LoadMessage(IDS_UPDATE_DB_RESULT_CAPTION));
}

// The filter's record below the status, when it is kept.
std::string WithFilterRecord(std::string text) {
    const std::string summary = record::FilterRecordSummaryText();
    if (summary.empty()) return text;
    Util::EndLine(text);
    return text + "\r\n" + summary;
}

// Filtering that has stopped, first, while it lasts: bsfilter.conf as it is
// now, and what the runs since start-up showed. bsfilter is there: the
// command has just looked.
std::string AfterFilterStop(const std::string& text) {
    TheFilterStopWatch().NoteBsfilterFound();
    CheckBsfilterConfig();
    const std::string stop = FilterStopText(TheFilterStopWatch().Current());
    return stop.empty() ? text : stop + "\r\n\r\n" + text;
}

// The status is what the user asked to see, so it is shown whatever
// DisableResultMsgbox says.
void ShowDbStatus(ui::UserInterface& userInterface, ui::WindowHandle owner) {
    if (!CheckBsfilterAvailable(userInterface, owner)) return;
    std::optional<ui::WaitCursor> waiting(std::in_place, userInterface);
    const std::optional<std::string> status = ReadDbStatus();
    waiting.reset();
    if (!status) {
        return ShowAlways(userInterface, owner, AfterFilterStop(LoadMessage(IDS_DB_STATUS_FAILED)),
                          IDS_DB_STATUS_RESULT_CAPTION, ui::Icon::Error);
    }
    ShowAlways(userInterface, owner,
               AfterFilterStop(WithFilterRecord(WithReport(LoadMessage(IDS_DB_STATUS_RESULT), status))),
               IDS_DB_STATUS_RESULT_CAPTION, ui::Icon::Information);
}

}  // namespace

LearnOutcome LearnMails(const std::vector<std::string>& ids, Lesson lesson,
                        std::vector<std::string>* processed, BatchProgress& progress) {
    // What a learned message changes besides the database: one taught as clean
    // (or no longer as spam) loses the spam header, the sender of one taught
    // as spam (or no longer as clean) leaves the white list.
    const bool cleansHeader = lesson == Lesson::AddClean || lesson == Lesson::SubSpam;
    const bool dropsSender = lesson == Lesson::AddSpam || lesson == Lesson::SubClean;
    LearnOutcome outcome;
    ForEachBatch(ids, LearningOptions(lesson), progress, [&](const MailBatch& batch) {
        const std::vector<bool> learned = LearnBatch(batch, lesson);
        for (std::size_t i = 0; i < batch.mails.size(); ++i) {
            const BatchMail& mail = batch.mails[i];
            if (learned[i]) {
                ++outcome.learned;
                record::NoteTaught(mail.source, lesson);
                outcome.learnedIds.push_back(mail.id);
                if (cleansHeader && !g_kestroProfile.GetDontRemoveSpamHeader()) {
                    RemoveSpamHeaderFromMail(mail.id, mail.source.c_str(), mail.source.size());
                }
                if (dropsSender && g_kestroProfile.GetRemoveSpamFromWhiteList()) {
                    outcome.lookedForSenders = true;
                    const std::vector<std::string> removed = RemoveSpamSenderFromWhiteList(mail.source);
                    outcome.takenOffWhiteList.insert(outcome.takenOffWhiteList.end(), removed.begin(), removed.end());
                }
            } else {
                ++outcome.notLearned;
            }
            if (processed) processed->push_back(mail.id);
        }
    });
    return outcome;
}

std::string WithNotLearned(std::string text, const LearnOutcome& outcome) {
    if (outcome.notLearned == 0) return text;
    return text + "\r\n" + LoadMessage(IDS_LEARN_NOT_LEARNED, outcome.notLearned);
}

int UpdateBsfilterDb() {
    // Collected (and so logged) but not shown.
    std::string output;
    BsfilterRunRequest run;
    run.options = "--update";
    run.output = &output;
    run.runMs = kDatabaseRunMs;
    return ExecBsfilter(run);
}

}  // namespace commands

void TOLVANE_HOST_CALL OnAddSpam(void* window, std::intptr_t) {
    commands::RunMenuCommand(window, [](ui::UserInterface& userInterface, ui::WindowHandle owner) {
        commands::LearnSelectedMails(userInterface, owner, bsfilter::Lesson::AddSpam);
    });
}

void TOLVANE_HOST_CALL OnAddClean(void* window, std::intptr_t) {
    commands::RunMenuCommand(window, [](ui::UserInterface& userInterface, ui::WindowHandle owner) {
        commands::LearnSelectedMails(userInterface, owner, bsfilter::Lesson::AddClean);
    });
}

void TOLVANE_HOST_CALL OnSubSpam(void* window, std::intptr_t) {
    commands::RunMenuCommand(window, [](ui::UserInterface& userInterface, ui::WindowHandle owner) {
        commands::LearnSelectedMails(userInterface, owner, bsfilter::Lesson::SubSpam);
    });
}

void TOLVANE_HOST_CALL OnSubClean(void* window, std::intptr_t) {
    commands::RunMenuCommand(window, [](ui::UserInterface& userInterface, ui::WindowHandle owner) {
        commands::LearnSelectedMails(userInterface, owner, bsfilter::Lesson::SubClean);
    });
}

void TOLVANE_HOST_CALL OnUpdateDb(void* window, std::intptr_t) { commands::RunMenuCommand(window, commands::UpdateDb); }

void TOLVANE_HOST_CALL OnShowDbStatus(void* window, std::intptr_t) {
    commands::RunMenuCommand(window, commands::ShowDbStatus);
}
