/*
 * Reads the headers of a message, walks the filter rules over them and records each step in an
 * IncomingDecision. The bsfilter run is passed in as a callback, so it costs nothing when a list
 * settles the message first. The decision then feeds two later steps: UnreadListsUsed reads its
 * flags to tell which lists were consulted, and MarkUnsure needs its final rule and verdict, so
 * both come after DecideIncoming.
 */
#include "filter/IncomingDecision.h"

#include "Util.h"
#include "bsfilter/Bsfilter.h"
#include "config/Settings.h"
#include "Paths.h"
#include "lists/LiveLists.h"
#include "lists/WhiteList.h"


namespace {

// Joined as the lists make their entries, so that a word registered from a
// folded subject matches the message it came from.
std::string Unfolded(const std::string& value) { return Util::FlattenToLine(value); }

}  // namespace

IncomingHeaders ReadIncomingHeaders(const std::string& message) {
    IncomingHeaders headers;
    headers.messageId = Unfolded(Util::GetDecodedHeaderField(message, "Message-Id"));
    headers.rawFrom = Util::GetHeaderField(message, "From");
    // Unfolded after decoding, so that line breaks that come out of the encoded text are flattened
    // too.
    headers.from = Unfolded(Util::DecodeMimeText(headers.rawFrom));
    headers.to = Unfolded(Util::GetDecodedHeaderField(message, "To"));
    headers.subject = Unfolded(Util::GetDecodedHeaderField(message, "Subject"));
    std::string displayName;
    Util::ParseFromAddress(headers.rawFrom, 4096, displayName, headers.address);
    return headers;
}

std::size_t LengthForBsfilter(std::string_view message) {
    constexpr std::string_view kEnd = "\r\n.\r\n";
    // A message that is nothing but the "." line has no line end before it, so the five-byte test
    // below would miss it.
    if (message == kEnd.substr(2)) return 0;
    const bool terminated = message.size() >= kEnd.size() && message.substr(message.size() - kEnd.size()) == kEnd;
    // "Hi\r\n.\r\n" has 7 bytes and gives 2, leaving just "Hi".
    return terminated ? message.size() - kEnd.size() : message.size();
}

IncomingDecision DecideIncoming(const IncomingHeaders& headers, const std::function<bsfilter::Verdict()>& judgeWithBsfilter) {
    IncomingDecision decision;
    if (!headers.address.empty()) decision.whiteListEntry = g_whiteList.FindWhiteListed(headers.address);
    if (decision.whiteListEntry) {
        decision.decidedBy = DecidedBy::WhiteList;
        return decision;
    }
    decision.okWordsUsed = g_okWordProfile.IsUsed();
    if (decision.okWordsUsed) decision.okWord = FindMatch(g_okWordList, headers.subject, headers.from);
    if (decision.okWord) {
        decision.decidedBy = DecidedBy::OkWord;
        return decision;
    }
    decision.bsfilterAsked = true;
    decision.bsfilterVerdict = judgeWithBsfilter();
    // Only Spam ends the walk here: after Failed, as after Clean, the NG words still get their
    // say.
    if (decision.bsfilterVerdict == bsfilter::Verdict::Spam) {
        decision.decidedBy = DecidedBy::Bsfilter;
        return decision;
    }
    decision.ngWordsUsed = g_ngWordProfile.IsUsed();
    if (decision.ngWordsUsed) decision.ngWord = FindMatch(g_ngWordList, headers.subject, headers.from);
    if (decision.ngWord) decision.decidedBy = DecidedBy::NgWord;
    return decision;
}

std::vector<std::string> UnreadListsUsed(const IncomingHeaders& headers, const IncomingDecision& decision) {
    std::vector<std::string> unread;
    // The white list has no flag of its own; it is consulted exactly when there is an address. The
    // NG flag stays false when an earlier rule ended the walk.
    const std::pair<bool, const std::string*> lists[] = {
        {!headers.address.empty(), &g_whiteListFile},
        {decision.okWordsUsed, &g_okWordListFile},
        {decision.ngWordsUsed, &g_ngWordListFile},
    };
    for (const auto& [used, path] : lists) {
        if (used && IsLiveListFileUnread(*path)) unread.push_back(*path);
    }
    return unread;
}

UnsureBand CurrentUnsureBand() {
    return {g_kestroProfile.GetUseUnsureBand(), g_kestroProfile.GetUnsureLowerBound()};
}

void MarkUnsure(IncomingDecision& decision, std::optional<double> probability, const UnsureBand& band) {
    decision.probability = probability;
    // With a lower bound of 0.5, a clean message at 0.5 or 0.6 is unsure and one at 0.4 is not.
    // `probability` is tested before it is dereferenced.
    decision.unsure = band.on && decision.decidedBy == DecidedBy::NoRule && decision.bsfilterAsked &&
                      decision.bsfilterVerdict == bsfilter::Verdict::Clean && probability &&
                      *probability >= band.lowerBound;
}
