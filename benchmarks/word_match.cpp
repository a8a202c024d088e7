// The cost of matching a message's subject and sender against a word list of
// 1,000 entries (a quarter regular expressions, the rest plain words in both
// cases): the list's own walk, which compiles each expression once, against
// compiling every expression anew for each message, and against one run of
// the real bsfilter on the same machine. Prints figures; never fails.

#include "lists/WordList.h"

#include "DirectBsfilter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

/// Entries that a typical message does not match, so every walk goes to the end.
WordList MakeList() {
    WordList list;
    // Double-byte words: katakana rows shifted by the entry number.
    for (int i = 0; i < 1000; ++i) {
        const std::string n = std::to_string(i);
        if (i % 4 == 0) {
            const char* patterns[] = {"^\\[ad\\]", "cheap.*pills", "(viagra|cialis)[0-9]*", "\x96\xB3\x97\xBF.*\x83\x5A\x81\x5B\x83\x8B"};
            list.AddOrUpdate(std::string(patterns[(i / 4) % 4]) + n, i % 3, true, i % 8 == 0);
        } else if (i % 4 == 1) {
            list.AddOrUpdate("\x83\x41\x83\x5F\x83\x8B\x83\x67" + n, WordTargetAll, false, false);  // ignore case
        } else if (i % 4 == 2) {
            list.AddOrUpdate("Casino Bonus " + n, WordTargetSubject, false, false);
        } else {
            list.AddOrUpdate("winner" + n + "@lottery.example", WordTargetFromname, false, true);
        }
    }
    return list;
}

/// Every entry compiled and tried anew, as a walk that keeps nothing would.
bool MatchUncached(const WordList& list, const std::string& subject, const std::string& sender) {
    for (int i = 0; i < list.Count(); ++i) {
        if (MatchEntry(list.EntryAt(i), subject, sender)) return true;
    }
    return false;
}

/// One judgement by bsfilter of a short message.
double BsfilterRunSeconds() {
    return benchmarks::DirectBsfilterRunSeconds(
        "From: \"Yamada\" <taro.yamada@example.co.jp>\r\nSubject: Re: meeting notes\r\n\r\n"
        "Thank you for the notes of the meeting. See you next week.\r\n");
}

}  // namespace

int main() {
    const WordList list = MakeList();
    // Subject "Re: 会議の資料について" and a sender with a double-byte name.
    const std::string subject = "Re: \x89\xEF\x8B\x63\x82\xCC\x8E\x91\x97\xBF\x82\xC9\x82\xC2\x82\xA2\x82\xC4";
    const std::string sender = "\"\x8E\x52\x93\x63 \x91\xBE\x98\x59\" <taro.yamada@example.co.jp>";

    bool matched = MatchAny(list, subject, sender);  // compiles the expressions once
    const int cachedRounds = 200;
    auto start = Clock::now();
    for (int i = 0; i < cachedRounds; ++i) matched |= MatchAny(list, subject, sender);
    const double cached = Seconds(Clock::now() - start) / cachedRounds;

    const int uncachedRounds = 5;
    start = Clock::now();
    for (int i = 0; i < uncachedRounds; ++i) matched |= MatchUncached(list, subject, sender);
    const double uncached = Seconds(Clock::now() - start) / uncachedRounds;

    const double bsfilter = BsfilterRunSeconds();

    std::printf("word list: %d entries, a message matches: %s\n", list.Count(), matched ? "yes" : "no");
    std::printf("MatchAny, expressions compiled once: %10.1f us a message\n", cached * 1e6);
    std::printf("every expression compiled anew:      %10.1f us a message (%.1fx the cached walk)\n", uncached * 1e6,
                uncached / cached);
    if (bsfilter < 0) {
        std::printf("bsfilter run: could not be started\n");
        return 0;
    }
    std::printf("one bsfilter run (ruby, best of 3):  %10.1f us\n", bsfilter * 1e6);
    std::printf("cached walk / bsfilter run:          %10.3f %% (target: under 1 %%)\n", 100 * cached / bsfilter);
    std::printf("uncached walk / bsfilter run:        %10.3f %%\n", 100 * uncached / bsfilter);
    return 0;
}
