#include "commands/NotSpam.h"

#include "LoadMessage.h"
#include "Paths.h"
#include "Util.h"
#include "commands/BatchCommand.h"
#include "commands/LearnCommands.h"
#include "commands/ListCommands.h"
#include "commands/MailEdits.h"
#include "commands/MenuCommand.h"
#include "commands/SpamCommands.h"
#include "config/Settings.h"
#include "host/HostText.h"
#include "lists/LiveLists.h"
#include "lists/SaveFailureBox.h"
#include "record/FilterRecord.h"
#include "resources/ResourceIds.h"
#include "text/Cp932.h"

#include <cstring>

namespace commands {

namespace {


// What the record and the senders say of the selection before anything changes.
struct SelectionFacts {
    /// The messages taught as spam: in round r those with more than r
    /// lessons standing, since bsfilter takes back one lesson a run.
    std::vector<std::vector<std::string>> spamLessonRounds;
    /// The messages to teach clean: all but those standing taught clean.
    std::vector<std::string> toTeach;
    /// Those standing taught clean already: taught again, bsfilter would
    /// count them twice.
    std::vector<std::string> taughtClean;
    int unknown = 0;
    /// The raw From value of every message the host delivered.
    std::vector<std::string> senders;
};

SelectionFacts LookAtSelection(const std::vector<std::string>& ids) {
    SelectionFacts facts;
    for (const std::string& id : ids) {
        HostText source = GetHostSource(id.c_str());
        if (!source) {
            facts.toTeach.push_back(id);
            continue;
        }
        const std::string text = source.get();
        source.reset();
        const record::StandingLessons lessons = record::LessonsOf(text);
        if (!lessons.known && lessons.spam == 0) ++facts.unknown;
        for (int round = 0; round < lessons.spam; ++round) {
            if (facts.spamLessonRounds.size() <= static_cast<std::size_t>(round)) facts.spamLessonRounds.emplace_back();
            facts.spamLessonRounds[static_cast<std::size_t>(round)].push_back(id);
        }
        (lessons.clean > 0 ? facts.taughtClean : facts.toTeach).push_back(id);
        facts.senders.push_back(Util::GetHeaderField(text, "From"));
    }
    return facts;
}

// A message left untaught because it stands taught clean still loses the
// spam header a filtering may have put on it since.
void RemoveSpamHeaders(const std::vector<std::string>& ids) {
    if (g_kestroProfile.GetDontRemoveSpamHeader()) return;
    for (const std::string& id : ids) {
        const HostText source = GetHostSource(id.c_str());
        if (source) RemoveSpamHeaderFromMail(id, source.get(), std::strlen(source.get()));
    }
}

// The inbox of the mailbox the selection is in, the current one; empty when
// the host names none.
std::string CurrentInboxFolder() {
    const char* current = g_host.GetCurrentMailBox ? g_host.GetCurrentMailBox() : nullptr;
    const std::string mailbox = current ? current : "";
    if (mailbox.empty()) return mailbox;
    return mailbox + (cp932::EndsWithChar(mailbox, '\\') ? "" : "\\") + "!!!!Inbox\\";
}

// Not through the host's filtering: once moved, the messages are no longer
// in the list "FilterSelected" would act on.
int MoveToInbox(const std::vector<std::string>& ids) {
    const std::string inbox = CurrentInboxFolder();
    if (inbox.empty() || ids.empty() || !g_host.MoveMessages) return 0;
    g_host.MoveMessages(JoinMailIds(ids).c_str(), inbox.c_str(), 0);
    return static_cast<int>(ids.size());
}

std::string ResultText(const NotSpamOutcome& outcome, std::size_t selected) {
    std::string text = LoadMessage(IDS_NOT_SPAM_RESULT, static_cast<int>(selected), outcome.takenBack, outcome.taught,
                                   outcome.moved);
    if (outcome.alreadyClean > 0) text += "\r\n\r\n" + LoadMessage(IDS_NOT_SPAM_ALREADY_CLEAN, outcome.alreadyClean);
    if (outcome.unknown > 0) text += "\r\n\r\n" + LoadMessage(IDS_NOT_SPAM_UNKNOWN, outcome.unknown);
    if (outcome.updateFailed) text += "\r\n\r\n" + LoadMessage(IDS_NOT_SPAM_UPDATE_FAILED);
    return text;
}

// An entry already listed with a note keeps it (the automatic-add rule).
void AddSendersToWhiteList(ui::UserInterface& userInterface, ui::WindowHandle owner,
                           const std::vector<std::string>& senders) {
    int added = 0;
    for (const std::string& from : senders) added += AddFromToWhiteList(from);
    const bool saved = added == 0 || SaveLiveWhiteList();
    ShowMailCommandResult(userInterface, owner, LoadMessage(IDS_ADD_SENDER_TO_WHITE_LIST_RESULT, added),
                          LoadMessage(IDS_ADD_SENDER_TO_WHITE_LIST_RESULT_CAPTION));
    if (!saved) ShowListSaveFailure(userInterface, owner, g_whiteListFile);
}

// The result asks a question, so it is shown whatever DisableResultMsgbox says.
void Report(ui::UserInterface& userInterface, ui::WindowHandle owner, const NotSpamOutcome& outcome,
            std::size_t selected, const std::vector<std::string>& senders) {
    const std::string text = ResultText(outcome, selected);
    const std::string caption = LoadMessage(IDS_NOT_SPAM_RESULT_CAPTION);
    if (senders.empty()) {
        userInterface.ShowMessageBox(owner, text, caption, ui::Icon::Information, ui::Buttons::Ok);
        return;
    }
    const ui::Answer answer =
        userInterface.ShowMessageBox(owner, text + "\r\n\r\n" + LoadMessage(IDS_NOT_SPAM_ASK_WHITE_LIST), caption,
                                     ui::Icon::Question, ui::Buttons::YesNo);
    if (answer == ui::Answer::Yes) AddSendersToWhiteList(userInterface, owner, senders);
}

void NotSpam(ui::UserInterface& userInterface, ui::WindowHandle owner) {
    RunBatchCommand(userInterface, owner,
                    {LoadMessage(IDS_NOT_SPAM_CONFIRM), LoadMessage(IDS_NOT_SPAM_CAPTION), true},
                    [&](const std::vector<std::string>& ids, BatchProgress& progress) {
                        NotSpamMails(userInterface, owner, ids, progress);
                    });
}

}  // namespace

NotSpamOutcome NotSpamMails(ui::UserInterface& userInterface, ui::WindowHandle owner,
                            const std::vector<std::string>& ids, BatchProgress& progress) {
    const SelectionFacts facts = LookAtSelection(ids);
    NotSpamOutcome outcome;
    outcome.unknown = facts.unknown;

    // A cancel while lessons are taken back stops there: nothing is taught or
    // moved that the user did not let the command reach.
    int learned = 0;
    for (std::size_t round = 0; round < facts.spamLessonRounds.size() && !progress.CancelRequested(); ++round) {
        const int takenBack = LearnMails(facts.spamLessonRounds[round], bsfilter::Lesson::SubSpam, nullptr, progress).learned;
        // The box counts messages: those of the first round.
        if (round == 0) outcome.takenBack = takenBack;
        learned += takenBack;
    }
    std::vector<std::string> handled;
    if (!progress.CancelRequested()) {
        outcome.taught = LearnMails(facts.toTeach, bsfilter::Lesson::AddClean, &handled, progress).learned;
        learned += outcome.taught;
    }
    if (!progress.CancelRequested()) {
        RemoveSpamHeaders(facts.taughtClean);
        outcome.alreadyClean = static_cast<int>(facts.taughtClean.size());
        handled.insert(handled.end(), facts.taughtClean.begin(), facts.taughtClean.end());
    }

    progress.BeginPostProcessing();
    if (learned > 0) outcome.updateFailed = UpdateBsfilterDb() != 0;
    outcome.moved = MoveToInbox(handled);
    progress.Close();

    Report(userInterface, owner, outcome, ids.size(), handled.empty() ? std::vector<std::string>() : facts.senders);
    record::SaveFilterRecord();
    return outcome;
}

void NotSpamOneMail(ui::UserInterface& userInterface, ui::WindowHandle owner, const std::string& id) {
    if (!CheckBsfilterAvailable(userInterface, owner)) return;
    BatchProgress progress(userInterface, LoadMessage(IDS_NOT_SPAM_CAPTION), 1);
    NotSpamMails(userInterface, owner, {id}, progress);
}

}  // namespace commands

void TOLVANE_HOST_CALL OnNotSpam(void* window, std::intptr_t) { commands::RunMenuCommand(window, commands::NotSpam); }
