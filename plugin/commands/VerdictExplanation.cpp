/*
 * Explains one message's verdict as text, without running bsfilter: the caller hands in a finished
 * judgement and its debug output. ExplainVerdict replays the incoming decision with that verdict,
 * marks it unsure if the band says so, and renders the result twice. The summary comes from
 * BsfilterSays, Arrival and CommandOutcome; the details come from AddDecision and AddClues. The
 * helpers read the current settings through g_kestroProfile, so the text follows the settings at
 * the time of the call.
 */
#include "commands/VerdictExplanation.h"

#include "LoadMessage.h"
#include "Paths.h"
#include "bsfilter/BsfilterClues.h"
#include "bsfilter/SpamCutoff.h"
#include "bsfilter/Verdict.h"
#include "commands/MailEdits.h"
#include "commands/SpamCommands.h"
#include "config/Settings.h"
#include "filter/IncomingDecision.h"
#include "filter/SpamAction.h"
#include "filter/UnsureAction.h"
#include "host/FilterAction.h"
#include "host/HostText.h"
#include "resources/ResourceIds.h"

namespace commands {

namespace {

constexpr std::size_t kCluesShown = 10;

class Lines {
public:
    void Add(const std::string& line) { m_text += line + "\r\n"; }
    void Blank() { m_text += "\r\n"; }
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

// A target other than subject or sender name reads as "all", so a new target value needs its own
// line here.
std::string TargetText(std::int32_t target) {
    if (target == WordTargetSubject) return LoadMessage(IDS_EXPLAIN_TARGET_SUBJECT);
    if (target == WordTargetFromname) return LoadMessage(IDS_EXPLAIN_TARGET_SENDER);
    return LoadMessage(IDS_EXPLAIN_TARGET_ALL);
}

// A failed run has neither word and shows as "-".
std::string VerdictWord(bsfilter::Verdict verdict) {
    return verdict == bsfilter::Verdict::Spam ? "spam" : verdict == bsfilter::Verdict::Clean ? "clean" : "-";
}

// What the report knows beyond the decision: bsfilter's cutoff and the band.
struct Bounds {
    // ExplainVerdict fills both members by position, so their order matters and 0.95 stands only
    // for a Bounds made without values.
    double cutoff = 0.95;
    UnsureBand band;
};

// The cutoff takes the same format as the band's lower bound, at most three decimals without
// trailing zeros, so that the two can be compared by eye.
std::string BoundText(double value) { return FormatUnsureBound(value); }

void AddBsfilterStep(Lines& lines, const IncomingDecision& decision, const bsfilter::Judgement& judgement,
                     const bsfilter::DebugReport& report, const Bounds& bounds) {
    // When an earlier rule settled the message, the incoming decision never took bsfilter's
    // answer. The verdict of the run is still known, so it comes from `judgement` and not from
    // `decision`.
    if (!decision.bsfilterAsked) {
        lines.Add(LoadMessage(IDS_EXPLAIN_BSFILTER_SKIPPED, VerdictWord(judgement.verdict).c_str()));
    } else if (decision.bsfilterVerdict == bsfilter::Verdict::Spam) {
        lines.Add(LoadMessage(IDS_EXPLAIN_BSFILTER_SPAM));
    } else if (decision.bsfilterVerdict == bsfilter::Verdict::Clean) {
        lines.Add(LoadMessage(IDS_EXPLAIN_BSFILTER_CLEAN));
    } else {
        lines.Add(LoadMessage(IDS_EXPLAIN_BSFILTER_FAILED, judgement.exitCode));
    }
    // This prints the figure from the debug output even after a failed run, whereas ExplainVerdict
    // withholds it from the band and from the summary in that case.
    if (report.combinedProbability) {
        const std::string probability = bsfilter::FormatProbability(*report.combinedProbability);
        lines.Add(LoadMessage(IDS_EXPLAIN_COMBINED_PROBABILITY, probability.c_str(), BoundText(bounds.cutoff).c_str()));
    } else {
        lines.Add(LoadMessage(IDS_EXPLAIN_NO_COMBINED_PROBABILITY));
    }
}

// The folder a move goes to as the user knows it: a path relative to the
// receiving mailbox ("\!Trash\") is looked up inside it.
std::string FolderShown(const std::string& folder, const std::string& mailbox) {
    // The path has to be resolved against the mailbox before the host can be asked for its name;
    // with no display name, the resolved path itself is shown.
    const std::string full = FolderInMailbox(folder, mailbox);
    const std::string name = FolderDisplayName(g_host, full);
    return name.empty() ? full : name;
}

void AddAction(Lines& lines, const IncomingDecision& decision, const std::string& mailbox) {
    // A message that is neither spam nor unsure gets this one line, so below here one of the two
    // holds.
    if (!decision.IsSpam() && !decision.unsure) return lines.Add(LoadMessage(IDS_EXPLAIN_ACTION_PASS));
    // The read mark belongs to spam alone; an unsure message is moved or given a header without
    // it.
    if (decision.IsSpam() && g_kestroProfile.GetSetReadToSpamMail()) {
        lines.Add(LoadMessage(IDS_EXPLAIN_ACTION_READ_MARK));
    }
    const SpamActionPlan plan = decision.unsure ? PlanUnsureAction() : PlanSpamAction(mailbox.c_str());
    if (plan.code == FilterActionMove) {
        lines.Add(LoadMessage(IDS_EXPLAIN_ACTION_MOVE, FolderShown(plan.param, mailbox).c_str()));
    } else if (plan.code == FilterActionAddHeader) {
        lines.Add(LoadMessage(IDS_EXPLAIN_ACTION_HEADER, plan.param.c_str()));
    } else {
        lines.Add(LoadMessage(IDS_EXPLAIN_ACTION_NONE));
    }
}

void AddUnsureStep(Lines& lines, const IncomingDecision& decision, const UnsureBand& band) {
    const std::string lower = BoundText(band.lowerBound);
    // The order matters: a band that is off and a message inside it are dealt with first, so what
    // is left is either a figure below the band or a message the band never applied to.
    if (!band.on) return lines.Add(LoadMessage(IDS_EXPLAIN_UNSURE_OFF));
    if (decision.unsure) return lines.Add(LoadMessage(IDS_EXPLAIN_UNSURE_IN, lower.c_str()));
    // The band counts as consulted only if no rule decided and bsfilter called the message clean
    // with a probability. With a lower bound of 0.5, a clean 0.2 reads as "below", while a message
    // settled by the white list or a failed run reads as "skipped".
    const bool consulted = decision.decidedBy == DecidedBy::NoRule && decision.bsfilterAsked &&
                           decision.bsfilterVerdict == bsfilter::Verdict::Clean && decision.probability;
    lines.Add(consulted ? LoadMessage(IDS_EXPLAIN_UNSURE_BELOW, lower.c_str())
                        : LoadMessage(IDS_EXPLAIN_UNSURE_SKIPPED));
}

void AddDecision(Lines& lines, const IncomingDecision& decision, const bsfilter::Judgement& judgement,
                 const bsfilter::DebugReport& report, const std::string& mailbox, const Bounds& bounds) {
    // The steps are listed in the order in which they can settle a message: white list, OK words,
    // bsfilter, NG words, unsure band. Each one reports a hit, a miss, or why it was not used, so
    // the reader can see where the decision stopped.
    lines.Add(LoadMessage(IDS_EXPLAIN_DECISION_HEADING));
    if (decision.whiteListEntry) {
        lines.Add(LoadMessage(IDS_EXPLAIN_WHITE_LIST_HIT, decision.whiteListEntry->c_str()));
    } else {
        lines.Add(LoadMessage(IDS_EXPLAIN_WHITE_LIST_MISS));
    }
    if (decision.decidedBy == DecidedBy::WhiteList) {
        lines.Add(LoadMessage(IDS_EXPLAIN_OK_WORD_SKIPPED));
    } else if (!decision.okWordsUsed) {
        lines.Add(LoadMessage(IDS_EXPLAIN_OK_WORD_OFF));
    } else if (decision.okWord) {
        lines.Add(LoadMessage(IDS_EXPLAIN_OK_WORD_HIT, decision.okWord->text.c_str(),
                              TargetText(decision.okWord->target).c_str()));
    } else {
        lines.Add(LoadMessage(IDS_EXPLAIN_OK_WORD_MISS));
    }
    AddBsfilterStep(lines, decision, judgement, report, bounds);
    // NG words matter only while the message could still pass, so a clean or failed verdict leads
    // on to them and a spam verdict skips them.
    if (!decision.bsfilterAsked || decision.bsfilterVerdict == bsfilter::Verdict::Spam) {
        lines.Add(LoadMessage(IDS_EXPLAIN_NG_WORD_SKIPPED));
    } else if (!decision.ngWordsUsed) {
        lines.Add(LoadMessage(IDS_EXPLAIN_NG_WORD_OFF));
    } else if (decision.ngWord) {
        lines.Add(LoadMessage(IDS_EXPLAIN_NG_WORD_HIT, decision.ngWord->text.c_str(),
                              TargetText(decision.ngWord->target).c_str()));
    } else {
        lines.Add(LoadMessage(IDS_EXPLAIN_NG_WORD_MISS));
    }
    AddUnsureStep(lines, decision, bounds.band);
    lines.Add(LoadMessage(decision.IsSpam()  ? IDS_EXPLAIN_VERDICT_SPAM
                          : decision.unsure ? IDS_EXPLAIN_VERDICT_UNSURE
                                            : IDS_EXPLAIN_VERDICT_NOT_SPAM));
    AddAction(lines, decision, mailbox);
}

// What bsfilter says: its verdict, its probability beside its own cutoff,
// and where that stands against the unsure band when the band is on.
std::string BsfilterSays(const bsfilter::Judgement& judgement, std::optional<double> probability,
                         const Bounds& bounds) {
    const std::string cutoff = BoundText(bounds.cutoff);
    // Failure is tested first because a failed run has only its exit code to show; below this
    // point the verdict is spam or clean.
    if (judgement.verdict == bsfilter::Verdict::Failed) {
        return LoadMessage(IDS_EXPLAIN_BSFILTER_SAYS_NOTHING, judgement.exitCode);
    }
    const bool spam = judgement.verdict == bsfilter::Verdict::Spam;
    // Without a figure there is nothing to hold against the band, so the line ends with the
    // verdict and the cutoff.
    if (!probability) {
        return LoadMessage(IDS_EXPLAIN_BSFILTER_SAYS_NO_PROBABILITY, spam ? "spam" : "clean", cutoff.c_str());
    }
    const std::string shown = bsfilter::FormatProbability(*probability);
    std::string line = LoadMessage(spam ? IDS_EXPLAIN_BSFILTER_SAYS_SPAM : IDS_EXPLAIN_BSFILTER_SAYS_CLEAN,
                                   shown.c_str(), cutoff.c_str());
    if (bounds.band.on) {
        // The lower edge belongs to the band, and the upper edge is bsfilter's own verdict instead
        // of a comparison with the cutoff. With a lower bound of 0.5 and a cutoff of 0.95, a clean
        // 0.5 is inside, a clean 0.49 is outside, and a spam 0.97 is outside.
        const bool inBand = !spam && *probability >= bounds.band.lowerBound;
        line += LoadMessage(inBand ? IDS_EXPLAIN_IN_BAND : IDS_EXPLAIN_OUTSIDE_BAND,
                            BoundText(bounds.band.lowerBound).c_str(), cutoff.c_str());
    }
    return line;
}

// What a planned filter action does, as the arrival line says it.
std::string ActionText(const SpamActionPlan& plan, const std::string& mailbox) {
    if (plan.code == FilterActionMove) {
        return LoadMessage(IDS_EXPLAIN_ARRIVAL_MOVE, FolderShown(plan.param, mailbox).c_str());
    }
    if (plan.code == FilterActionAddHeader) return LoadMessage(IDS_EXPLAIN_ARRIVAL_HEADER, plan.param.c_str());
    // A plan with any other code leaves the message where it is.
    return LoadMessage(IDS_EXPLAIN_ARRIVAL_STAYS);
}

// Only the spam branches of Arrival come through here; the unsure branch calls ActionText directly
// and so never mentions the read mark.
std::string SpamActionText(const std::string& mailbox) {
    std::string text = ActionText(PlanSpamAction(mailbox.c_str()), mailbox);
    if (g_kestroProfile.GetSetReadToSpamMail()) text += LoadMessage(IDS_EXPLAIN_COMMAND_READ_MARK);
    return text;
}

// What happens to the message on arrival, and the rule that settles it,
// so that it reads as one story with what bsfilter says above it.
std::string Arrival(const IncomingDecision& decision, const std::string& mailbox) {
    // The cases dereference the entry or word that goes with their rule, so DecideIncoming must
    // have filled whiteListEntry, okWord or ngWord whenever it names that rule in decidedBy.
    switch (decision.decidedBy) {
        case DecidedBy::WhiteList:
            return LoadMessage(IDS_EXPLAIN_ARRIVAL_WHITE_LIST, decision.whiteListEntry->c_str());
        case DecidedBy::OkWord:
            return LoadMessage(IDS_EXPLAIN_ARRIVAL_OK_WORD, decision.okWord->text.c_str());
        case DecidedBy::Bsfilter:
            return LoadMessage(IDS_EXPLAIN_ARRIVAL_BSFILTER, SpamActionText(mailbox).c_str());
        case DecidedBy::NgWord:
            return LoadMessage(IDS_EXPLAIN_ARRIVAL_NG_WORD, decision.ngWord->text.c_str(),
                               SpamActionText(mailbox).c_str());
        case DecidedBy::NoRule:
            // With no rule deciding, three outcomes remain and are told apart below: unsure,
            // clean, and a failed run.
            break;
    }
    if (decision.unsure) {
        return LoadMessage(IDS_EXPLAIN_ARRIVAL_UNSURE, ActionText(PlanUnsureAction(), mailbox).c_str());
    }
    return LoadMessage(decision.bsfilterVerdict == bsfilter::Verdict::Clean ? IDS_EXPLAIN_ARRIVAL_CLEAN
                                                                            : IDS_EXPLAIN_ARRIVAL_FAILED);
}

// What judge and process would do with the message: that command goes by
// bsfilter's verdict alone, whatever the lists say.
// An unsure message is kept by it as clean: the band is for arrivals only.
std::string CommandOutcome(const std::string& message, const std::string& mailbox, bsfilter::Verdict verdict,
                           bool unsure) {
    // A failed verdict is kept just like a clean one. `unsure` changes only the wording, to tell
    // the user that the band plays no part in this command.
    if (verdict != bsfilter::Verdict::Spam) {
        return LoadMessage(unsure ? IDS_EXPLAIN_COMMAND_KEPT_NOT_UNSURE : IDS_EXPLAIN_COMMAND_KEPT);
    }
    const int processSpamMail = g_kestroProfile.GetProcessSpamMail();
    const std::string folder = GetSpamTargetFolder(processSpamMail);
    const std::string name = g_kestroProfile.GetSpamHeaderFieldName();
    const std::string body = g_kestroProfile.GetSpamHeaderFieldBody();
    std::string line;
    // An empty target folder, or a header with an empty name or body, cannot be carried out, so
    // those settings fall through to the "stays" text.
    if ((processSpamMail == GoTrash || processSpamMail == GoFolder) && !folder.empty()) {
        line = LoadMessage(IDS_EXPLAIN_COMMAND_MOVE, FolderShown(folder, mailbox).c_str());
    } else if (processSpamMail == AddHeader && !name.empty() && !body.empty()) {
        // The setting holds the name without its prefix: a name of "Spam" with a body of "Yes" is
        // shown as "X-Spam: Yes".
        line = LoadMessage(IDS_EXPLAIN_COMMAND_HEADER, ("X-" + name + ": " + body).c_str());
    } else {
        line = LoadMessage(IDS_EXPLAIN_COMMAND_STAYS);
    }
    if (g_kestroProfile.GetSetReadToSpamMail()) line += LoadMessage(IDS_EXPLAIN_COMMAND_READ_MARK);
    // Each matching white list entry adds its own text to the same line. The entries are only
    // named here; the list keeps them.
    if (g_kestroProfile.GetRemoveSpamFromWhiteList()) {
        for (const std::string& entry : SpamSenderWhiteListEntries(message)) {
            line += LoadMessage(IDS_EXPLAIN_COMMAND_WHITE_LIST, entry.c_str());
        }
    }
    return line;
}

void AddClueList(Lines& lines, unsigned headingId, const std::vector<bsfilter::Clue>& clues) {
    lines.Add(LoadMessage(headingId));
    if (clues.empty()) return lines.Add(LoadMessage(IDS_EXPLAIN_CLUES_NONE));
    for (const bsfilter::Clue& clue : clues) {
        std::string part = clue.part;
        // A repeated clue carries its count: part "body" with count 3 becomes "body x3", and a
        // count of 1 adds nothing.
        if (clue.count > 1) part += " x" + std::to_string(clue.count);
        lines.Add(LoadMessage(IDS_EXPLAIN_CLUE, bsfilter::FormatProbability(clue.probability).c_str(),
                              bsfilter::TokenForDisplay(clue.token).c_str(),
                              bsfilter::TokenForDisplay(part).c_str()));
    }
}

void AddClues(Lines& lines, const bsfilter::DebugReport& report) {
    lines.Add(LoadMessage(IDS_EXPLAIN_CLUES_HEADING));
    // With no clues at all, one line replaces both lists; when only one side is empty, AddClueList
    // prints "none" under that side's heading.
    if (report.clues.empty()) {
        lines.Add(LoadMessage(IDS_EXPLAIN_NO_CLUES));
    } else {
        const bsfilter::StrongestClues strongest = bsfilter::SelectStrongestClues(report.clues, kCluesShown);
        AddClueList(lines, IDS_EXPLAIN_CLUES_SPAM, strongest.spam);
        AddClueList(lines, IDS_EXPLAIN_CLUES_CLEAN, strongest.clean);
    }
    // This stands outside the branch above so that skipped clues are reported even when none could
    // be read.
    if (report.unreadable > 0) lines.Add(LoadMessage(IDS_EXPLAIN_CLUES_SKIPPED, report.unreadable));
}

}  // namespace

VerdictExplanation ExplainVerdict(const std::string& message, const std::string& mailbox,
                                  const bsfilter::Judgement& judgement, const std::string& debugOutput) {
    const bsfilter::DebugReport report = bsfilter::ReadDebugReport(debugOutput);
    const Bounds bounds{bsfilter::ReadSpamCutoff(g_bsfilterConfig), CurrentUnsureBand()};
    const IncomingHeaders headers = ReadIncomingHeaders(message);
    // The callback hands over the verdict already reached, so DecideIncoming can ask for it at its
    // usual point, or not at all if an earlier rule settles the message.
    IncomingDecision decision = DecideIncoming(headers, [&judgement] { return judgement.verdict; });
    std::optional<double> probability;
    // A failed run's figure must not place the message in the band, so the probability stays
    // empty.
    if (judgement.verdict != bsfilter::Verdict::Failed) probability = report.combinedProbability;
    // This has to come before any text is built, because Arrival, CommandOutcome and AddDecision
    // all read decision.unsure.
    MarkUnsure(decision, probability, bounds.band);

    Lines summary;
    summary.Add(BsfilterSays(judgement, probability, bounds));
    summary.Add(Arrival(decision, mailbox));
    for (const std::string& path : UnreadListsUsed(headers, decision)) {
        summary.Add(LoadMessage(IDS_EXPLAIN_LIST_UNREAD, path.c_str()));
    }
    // This takes the run's verdict, not the decision: a white-listed message that bsfilter calls
    // spam is left alone on arrival, yet the command would treat it as spam.
    summary.Add(CommandOutcome(message, mailbox, judgement.verdict, decision.unsure));
    Lines details;
    AddDecision(details, decision, judgement, report, mailbox, bounds);
    details.Blank();
    AddClues(details, report);
    return {summary.Text(), details.Text()};
}

}  // namespace commands
