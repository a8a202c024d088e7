/*
 * Replays the decision for incoming mail on a message already judged spam, to learn whether the
 * lists would have let it through, and adds the senders found that way to a command's result text.
 */
#include "commands/OverriddenLists.h"

#include "LoadMessage.h"
#include "bsfilter/Verdict.h"
#include "filter/IncomingDecision.h"
#include "resources/ResourceIds.h"
#include "text/Text.h"

#include <algorithm>

namespace commands {

namespace {

constexpr std::size_t kSendersNamed = 10;

}  // namespace

std::optional<std::string> SenderTheListsLetThrough(const std::string& source) {
    const IncomingHeaders headers = ReadIncomingHeaders(source);
    // The verdict is fixed to spam, so bsfilter is not run for this question; only a decision made
    // by the white list or the OK words counts.
    const IncomingDecision decision = DecideIncoming(headers, [] { return bsfilter::Verdict::Spam; });
    if (decision.decidedBy != DecidedBy::WhiteList && decision.decidedBy != DecidedBy::OkWord) return std::nullopt;
    return headers.address.empty() ? headers.from : headers.address;
}

std::string WithOverriddenLists(std::string text, int messages, const std::vector<std::string>& senders) {
    if (messages == 0) return text;
    std::vector<std::string> distinct;
    for (const std::string& sender : senders) {
        if (std::find(distinct.begin(), distinct.end(), sender) == distinct.end()) distinct.push_back(sender);
    }
    std::string named;
    for (std::size_t i = 0; i < distinct.size() && i < kSendersNamed; ++i) named += (i ? ", " : "") + distinct[i];
    // Repeated senders count once here, while the message count includes them all. Ten distinct
    // senders are all named with the plain text; with twelve, ten are named and the other text is
    // used.
    const unsigned id = distinct.size() > kSendersNamed ? IDS_JUDGE_OVERRODE_LISTS_MORE : IDS_JUDGE_OVERRODE_LISTS;
    Util::EndLine(text);
    return text + LoadMessage(id, messages, named.c_str());
}

}  // namespace commands
