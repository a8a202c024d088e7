#pragma once

#include "bsfilter/Verdict.h"
#include "lists/WordList.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The header values incoming judgement looks at: decoded, folded lines
/// joined; the sender's address taken from the raw From.
struct IncomingHeaders {
    std::string messageId;
    std::string rawFrom;
    std::string from;
    std::string to;
    std::string subject;
    std::string address;
};

IncomingHeaders ReadIncomingHeaders(const std::string& message);

/// How much of a message bsfilter reads, wherever it is handed over: all of
/// it but a terminating "." line at its very end ("\r\n.\r\n"), whose line
/// end before it goes too. A "." line anywhere else is the message's own text.
std::size_t LengthForBsfilter(std::string_view message);

/// The rule that settled a message.
enum class DecidedBy { WhiteList, OkWord, Bsfilter, NgWord, NoRule };

/// Incoming judgement of a message seen for the first time, with the reason
/// of each step that was taken.
struct IncomingDecision {
    DecidedBy decidedBy = DecidedBy::NoRule;
    /// The white list's key that matched (the address or its domain).
    std::optional<std::string> whiteListEntry;
    bool okWordsUsed = false;
    std::optional<WordEntry> okWord;
    /// Whether bsfilter was asked, and its verdict.
    bool bsfilterAsked = false;
    bsfilter::Verdict bsfilterVerdict = bsfilter::Verdict::Failed;
    bool ngWordsUsed = false;
    std::optional<WordEntry> ngWord;
    /// bsfilter's combined probability for the message, where it gave one.
    std::optional<double> probability;
    /// Set aside as unsure: no rule decided it, bsfilter judged it clean and
    /// its probability lies in the unsure band (MarkUnsure).
    bool unsure = false;

    bool IsSpam() const { return decidedBy == DecidedBy::Bsfilter || decidedBy == DecidedBy::NgWord; }
};

/// Takes the rules in their order of precedence: the white list, the OK
/// words (when UseOkWord), bsfilter, the NG words (when UseNgWord and
/// bsfilter did not say spam); the first that settles the message ends the
/// walk. `judgeWithBsfilter` is called only when the lists let the message
/// through, and returns bsfilter's verdict. Reads the live settings and
/// lists; changes nothing and logs nothing.
IncomingDecision DecideIncoming(const IncomingHeaders& headers, const std::function<bsfilter::Verdict()>& judgeWithBsfilter);

/// The files of the lists the decision looked at whose live list has not
/// been read from its file yet, so that their entries played no part.
std::vector<std::string> UnreadListsUsed(const IncomingHeaders& headers, const IncomingDecision& decision);

/// The unsure band as the settings have it.
struct UnsureBand {
    bool on = false;
    /// A probability at or above it is unsure; bsfilter's own cutoff is the
    /// band's upper end, since bsfilter judges clean only below it.
    double lowerBound = 0.5;
};

/// The band of the live settings, read now.
UnsureBand CurrentUnsureBand();

/// Marks `decision` unsure when the band is on, no list decided the message,
/// bsfilter judged it clean and `probability` is at or above the lower bound;
/// keeps `probability` in the decision either way.
void MarkUnsure(IncomingDecision& decision, std::optional<double> probability, const UnsureBand& band);
