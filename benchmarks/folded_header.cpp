// The cost of reading the headers of a message whose Subject is folded into
// 400,000 lines (about 4 MB) and judging it from a white-listed sender, as
// incoming filtering does before any bsfilter run: against copying the
// message once, the least any reading costs. For scale, the same unfolding
// edited in place, moving the rest of the text at every fold, on a tenth of
// the lines. Prints figures; never fails.

#include "filter/IncomingDecision.h"
#include "lists/WhiteList.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

std::string FoldedMessage(int lines) {
    std::string message = "From: Old Friend <friend@example.jp>\r\nSubject: ";
    for (int i = 0; i < lines; ++i) message += "watches\r\n ";
    message += "end\r\nTo: me@example.jp\r\n\r\nHello.\r\n";
    return message;
}

template <typename Work>
double BestOf(int runs, Work work) {
    double best = 1e9;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        work();
        best = std::min(best, Seconds(Clock::now() - start));
    }
    return best;
}

/// Unfolding by erasing each line end where it stands.
void UnfoldInPlace(std::string& text) {
    for (std::size_t pos = text.find("\r\n"); pos != std::string::npos; pos = text.find("\r\n", pos)) {
        text.erase(pos, 2);
    }
}

}  // namespace

int main() {
    g_whiteList.AddOrUpdate("friend@example.jp", "");
    const std::string message = FoldedMessage(400000);

    std::size_t copied = 0;
    const double copy = BestOf(5, [&] {
        std::string text = message;
        copied += text.find("\r\n\r\n");
    });
    bool whiteListed = true;
    std::size_t subjectBytes = 0;
    const double read = BestOf(5, [&] {
        const IncomingHeaders headers = ReadIncomingHeaders(message);
        const IncomingDecision decision = DecideIncoming(headers, [] { return bsfilter::Verdict::Clean; });
        whiteListed &= decision.decidedBy == DecidedBy::WhiteList;
        subjectBytes = headers.subject.size();
    });
    const std::string tenth = FoldedMessage(40000);
    const double inPlace = BestOf(1, [&] {
        std::string text = tenth;
        UnfoldInPlace(text);
        copied += text.size();
    });

    std::printf("message: %zu bytes, Subject of %zu bytes joined, sender white-listed: %s (%zu)\n", message.size(),
                subjectBytes, whiteListed ? "yes" : "no", copied % 10);
    std::printf("copying the message once (baseline): %8.2f ms\n", copy * 1e3);
    std::printf("reading its headers and judging it:  %8.2f ms (%.1fx the copy; target: well under 100 ms)\n",
                read * 1e3, read / copy);
    std::printf("unfolding in place, a tenth of it:   %8.2f ms (%.1fx the copy of the whole)\n", inPlace * 1e3,
                inPlace / copy);
    return 0;
}
