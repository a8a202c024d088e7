/*
 * Answers the host's filter call for one incoming message. A new message is judged from its
 * headers and text, recorded and logged, and the decision is turned into an action code and a
 * parameter for the host. When spam is also to be marked read, g_action carries that fact over to
 * the next call, which skips judgement and only sets the disposition. Each bsfilter run made here
 * is also reported to the filter stop watch.
 */
#include "filter/IncomingFilter.h"

#include "Paths.h"
#include "Util.h"
#include "bsfilter/Bsfilter.h"
#include "bsfilter/BsfilterClues.h"
#include "bsfilter/MessageJudgement.h"
#include "config/Settings.h"
#include "filter/CommandVerdicts.h"
#include "filter/FilterStop.h"
#include "filter/IncomingDecision.h"
#include "filter/SpamAction.h"
#include "filter/UnsureAction.h"
#include "host/FilterAction.h"
#include "host/HostInterface.h"
#include "lists/LiveLists.h"
#include "log/Logger.h"
#include "record/FilterRecord.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

int g_action = 0;

namespace {

constexpr const char* kFunction = "BKC_OnBeforeFilter2()";

/// The read mark: the host is asked to call again for the disposition.
int SetReadMark(int* action, char** param) {
    // Two bytes: the letter and its terminating zero. If the allocation fails, the parameter is
    // null but the action is still set.
    char* read = static_cast<char*>(g_host.Alloc(2));
    if (read) std::memcpy(read, "R", 2);
    *param = read;
    *action = FilterActionMarkRead;
    // Makes the next call take the branch that sets the disposition without judging again.
    g_action = 1;
    return kFilterCallAgain;
}

/// The judgement of a message seen for the first time; nothing when a list
/// clears it, which ends the call at once.
std::optional<int> JudgeNewMessage(const char* message, const char* mailbox, int* action, char** param) {
    const IncomingHeaders headers = ReadIncomingHeaders(message);
    // Comes before the decision, so that lists whose files could not be read earlier get another
    // chance to take part in it.
    ReadUnreadLiveLists(ReadAgain::Spaced);
    // A view into `message`, not a copy; it leaves out a terminating "." line.
    const std::string_view forBsfilter(message, LengthForBsfilter(message));
    // A message of the command that asked for this filtering: the host
    // filters it again, it has not come in. bsfilter judges it only when the
    // command's run gave no verdict.
    const std::optional<CommandVerdict> known = FindCommandVerdict(message);
    // Filled from inside the callback below, and so still empty when a list decides first, the
    // command's verdict is reused or the run fails.
    std::optional<double> probability;
    IncomingDecision decision = DecideIncoming(headers, [&] {
        if (known && known->verdict != bsfilter::Verdict::Failed) {
            // Logged as the exit code bsfilter gives a message of that verdict.
            LogWrite(LOG_SITE(LOG_INFO, kFunction),
                     "verdict of the command: rc: [%d], Message-Id: [%s], From: [%s], To: [%s], Subject: [%s].",
                     known->verdict == bsfilter::Verdict::Spam ? kBsfilterJudgedSpam : kBsfilterJudgedClean,
                     headers.messageId.c_str(), headers.from.c_str(), headers.to.c_str(), headers.subject.c_str());
            return known->verdict;
        }
        std::string output;
        const bsfilter::Judgement judgement = bsfilter::JudgeMessage(forBsfilter, "", &output);
        // Reached only when bsfilter really ran: a reused command verdict says nothing about
        // whether bsfilter works now, so it neither counts as a failure nor ends a stop.
        TheFilterStopWatch().NoteJudgingRun(judgement.verdict != bsfilter::Verdict::Failed, judgement.exitCode,
                                            output);
        LogWrite(LOG_SITE(LOG_INFO, kFunction),
                 "ExecBsfilter(): rc: [%d], Message-Id: [%s], From: [%s], To: [%s], Subject: [%s].",
                 judgement.exitCode, headers.messageId.c_str(), headers.from.c_str(), headers.to.c_str(),
                 headers.subject.c_str());
        if (judgement.verdict == bsfilter::Verdict::Failed) {
            LogWrite(LOG_SITE(LOG_ERROR, kFunction),
                     "bsfilter did not judge the message: exitCode: [%d], Message-Id: [%s].", judgement.exitCode,
                     headers.messageId.c_str());
        }
        if (judgement.verdict != bsfilter::Verdict::Failed) {
            // Read from the same output that the run produced; an output without a combined
            // probability leaves the message unable to be unsure.
            probability = bsfilter::ReadDebugReport(output).combinedProbability;
        }
        return judgement.verdict;
    });
    // The host's filtering that a command asks for never sets a message
    // aside as unsure, not even one bsfilter judges again here.
    MarkUnsure(decision, known ? std::nullopt : probability, CurrentUnsureBand());
    // Has to follow MarkUnsure, which sets the flag recorded here. Messages of a command are left
    // out, since they have not newly come in.
    if (!known) record::NoteIncoming(message, RecordVerdictOf(decision), decision.unsure);
    for (const std::string& path : UnreadListsUsed(headers, decision)) {
        LogWrite(LOG_SITE(LOG_ERROR, kFunction), "list not read, judged without its file: [%s], Message-Id: [%s].",
                 path.c_str(), headers.messageId.c_str());
    }
    switch (decision.decidedBy) {
        case DecidedBy::WhiteList:
            LogWrite(LOG_SITE(LOG_INFO, kFunction), "in white list (email or domain): email: [%s], From: [%s].",
                     headers.address.c_str(), headers.from.c_str());
            return std::nullopt;
        case DecidedBy::OkWord:
            LogWrite(LOG_SITE(LOG_INFO, kFunction), "g_okWordList: match: From: [%s], Subject: [%s].",
                     headers.from.c_str(), headers.subject.c_str());
            return std::nullopt;
        case DecidedBy::NoRule:
            // Unlike the empty result of the two lists, this 0 lets the caller go on to its
            // closing log line; the host sees no action in both cases.
            if (!decision.unsure) return 0;
            LogWrite(LOG_SITE(LOG_INFO, kFunction), "unsure: probability: [%s], Message-Id: [%s].",
                     bsfilter::FormatProbability(*decision.probability).c_str(), headers.messageId.c_str());
            // The unsure plan goes straight to the host: an unsure message is not spam, so it gets
            // no read mark and no second call.
            return SetFilterAction(PlanUnsureAction(), action, param);
        case DecidedBy::NgWord:
            LogWrite(LOG_SITE(LOG_INFO, kFunction), "g_ngWordList: match: From: [%s], Subject: [%s].",
                     headers.from.c_str(), headers.subject.c_str());
            break;
        case DecidedBy::Bsfilter:
            break;
    }

    // The disposition must wait for the next call, because one call can hand over only one action
    // and one parameter.
    if (g_kestroProfile.GetSetReadToSpamMail()) return SetReadMark(action, param);
    return DecideSpamActionFor(message, mailbox, action, param);
}

}  // namespace

int JudgeIncomingMessage(const char* message, const char* mailbox, int* action, char** param) {
    if (!action) {
        LogWrite(LOG_SITE(LOG_WARN, kFunction), "lpnAction == 0.");
        return 0;
    }
    if (!param) {
        LogWrite(LOG_SITE(LOG_WARN, kFunction), "lppParam == 0.");
        return 0;
    }
    if (!IsBsfilterAvailable(g_bsfilterExe, g_bsfilterScript, g_iconvDll)) {
        LogWrite(LOG_SITE(LOG_WARN, kFunction), "bsfilter Unavailable.");
        TheFilterStopWatch().NoteBsfilterMissing();
        // With a read mark pending, the first call has already judged this message, so it must not
        // be recorded a second time as not judged.
        if (g_action == 0) record::NoteIncoming(message, record::Verdict::NotJudged);
        return 0;
    }
    LogWrite(LOG_SITE(LOG_DEBUG, kFunction), "before: g_action: [%d], *lpnAction: [%d].", g_action, *action);
    *action = FilterActionNone;

    int result = 0;
    if (g_action != 0) {
        // The same message as on the previous call, already judged spam; judging it again would
        // run bsfilter twice and record it twice.
        result = DecideSpamActionFor(message ? message : "", mailbox, action, param);
        // Cleared once the disposition is set, so that the following call is judged as a new
        // message.
        g_action = 0;
    } else {
        std::optional<int> judged = JudgeNewMessage(message ? message : "", mailbox, action, param);
        // A list cleared the message: *action still holds the FilterActionNone set above, and
        // *param is untouched.
        if (!judged) return 0;
        result = *judged;
    }
    LogWrite(LOG_SITE(LOG_DEBUG, kFunction), "after: g_action: [%d], *lpnAction: [%d].", g_action, *action);
    return result;
}

record::Verdict RecordVerdictOf(const IncomingDecision& decision) {
    switch (decision.decidedBy) {
        case DecidedBy::WhiteList: return record::Verdict::WhiteList;
        case DecidedBy::OkWord: return record::Verdict::OkWord;
        case DecidedBy::Bsfilter: return record::Verdict::BsfilterSpam;
        case DecidedBy::NgWord: return record::Verdict::NgWord;
        case DecidedBy::NoRule: break;
    }
    // A failed run that no NG word followed up ends as NotJudged, not as clean. An unsure message
    // counts as BsfilterClean here; its unsure flag is recorded separately.
    return decision.bsfilterAsked && decision.bsfilterVerdict == bsfilter::Verdict::Clean
               ? record::Verdict::BsfilterClean
               : record::Verdict::NotJudged;
}
