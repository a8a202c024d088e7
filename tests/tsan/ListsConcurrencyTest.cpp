// The live lists shared by the host's threads: readers that filter mail
// against writers that register addresses and words and sort the editor's
// order, all under the one re-entrant settings lock.
#include "lists/WhiteList.h"
#include "lists/WordList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kRounds = 300;

TEST(ListsConcurrency, ReadersAndWritersShareTheSettingsLock) {
    // Declared before the lists, which keep a pointer to it, so that it is destroyed after them.
    CriticalSection settingsLock;
    WhiteList whiteList;
    WordList ngWords;
    whiteList.SetLock(&settingsLock);
    ngWords.SetLock(&settingsLock);
    whiteList.AddOrUpdate("example.jp", "");
    ngWords.AddOrUpdate("^cheap", WordTargetSubject, true, false);
    ngWords.AddOrUpdate("viagra", WordTargetAll, false, false);

    std::atomic<int> hits{0};
    std::vector<std::thread> threads;
    for (int reader = 0; reader < 2; ++reader) {
        // The reader number is captured by value, because the loop variable changes while the
        // threads run.
        threads.emplace_back([&, reader] {
            for (int i = 0; i < kRounds; ++i) {
                if (whiteList.IsWhiteListed("someone@example.jp")) ++hits;
                if (MatchAny(ngWords, reader ? "Cheap watches" : "hello", "Shop <v@x>")) ++hits;
            }
        });
    }
    threads.emplace_back([&] {
        for (int i = 0; i < kRounds; ++i) {
            const std::string name = "user" + std::to_string(i % 17) + "@x.jp";
            whiteList.AddOrUpdate(name, "n");
            whiteList.AddAutomatically("auto" + std::to_string(i % 5) + "@x.jp", "Taro");
            whiteList.SetSortColumn(i % 3);
            whiteList.SetSortAscending(i % 2 == 0);
            whiteList.Sort();
            whiteList.Remove(name);
            // Removes whichever entry the current order puts first, which may be example.jp; the
            // last call of the round puts that one back.
            whiteList.RemoveAt(0);
            whiteList.AddOrUpdate("example.jp", "");
        }
    });
    threads.emplace_back([&] {
        for (int i = 0; i < kRounds; ++i) {
            // Since 13 is odd, each word comes with both values of the first flag: "w5[" gets
            // false in round 5 and true in round 18.
            const std::string word = "w" + std::to_string(i % 13) + "[";  // broken now and then
            ngWords.AddOrUpdate(word, WordTargetAll, i % 2 == 0, false);
            ngWords.SetSortColumn(i % 4);
            ngWords.Sort();
            ngWords.Remove(word);
            // A caller holding the lock across a sequence of calls.
            ScopedLock hold(&settingsLock);
            // "extra" reaches ngWords through the assignment and is removed again before the lock
            // is released, so a reader taking the same lock does not meet it.
            WordList workingCopy(ngWords);
            workingCopy.AddOrUpdate("extra", WordTargetSubject, false, true);
            ngWords = workingCopy;
            ngWords.Remove("extra");
        }
    });
    for (std::thread& thread : threads) thread.join();

    // The exact number depends on timing, as example.jp can be missing for a moment while a reader
    // asks.
    EXPECT_GT(hits.load(), 0);
    EXPECT_TRUE(whiteList.IsWhiteListed("a@example.jp"));
    EXPECT_TRUE(MatchAny(ngWords, "cheap", ""));
    // Each round removes the words it added, which leaves the two entered at the start.
    EXPECT_EQ(ngWords.Count(), 2);
}

}  // namespace
