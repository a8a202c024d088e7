/*
 * Checks how WordList loads, saves and sorts its entries, and how these are matched against a
 * mail's subject and sender. MatchText tests one pattern against one text and reports a broken
 * regular expression through its two out parameters. MatchEntry applies it to the subject, the
 * sender or both, as the entry's target says, and MatchAny walks a whole list, whose cached
 * patterns must follow later changes. Patterns and texts are code page 932 bytes, so many cases
 * guard the boundaries between characters.
 */
#include "lists/WordList.h"

#include "lists/WhiteList.h"

#include "log/Logger.h"
#include "platform/Locale.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using testing_support::TempFolder;

// Full-width "VIAGRA" and "viagra" in code page 932.
const std::string kWideUpper = "\x82\x75\x82\x68\x82\x60\x82\x66\x82\x71\x82\x60";
// Upper and lower case lie 0x21 apart in the trail byte, as 0x75 and 0x96 for V, not 0x20 as in
// ASCII. Folding byte by byte therefore cannot make the two strings equal.
const std::string kWideLower = "\x82\x96\x82\x89\x82\x81\x82\x87\x82\x92\x82\x81";

WordList LoadFrom(const TempFolder& folder, const std::string& content) {
    folder.Write("NgWordList.txt", content);
    WordList list;
    EXPECT_TRUE(list.Load(folder.Core("NgWordList.txt")).ok);
    return list;
}

TEST(WordList, LoadReadsFieldsAndKeywords) {
    struct Case {
        const char* name;
        std::string content;
        // The values are word, target, regex flag and case-sensitive flag. A missing or unknown
        // keyword falls back to All, text and ignoring case; it never costs the line its entry.
        std::vector<WordEntry> entries;
    };
    const Case cases[] = {
        {"word alone: all, text, ignore case", "cheap\r\n", {{"cheap", WordTargetAll, false, false}}},
        {"every keyword", "a\tSubject\tRegex\tCase\r\nb\tFromname\tText\tIgnoreCase\r\nc\tAll\r\n",
         {{"a", WordTargetSubject, true, true}, {"b", WordTargetFromname, false, false}, {"c", WordTargetAll, false, false}}},
        {"keywords are case-sensitive", "w\tsubject\tregex\tcase\r\n", {{"w", WordTargetAll, false, false}}},
        {"blanks around fields, extra fields ignored", "  w x \t Subject \t Regex\tCase\textra\r\n",
         {{"w x", WordTargetSubject, true, true}}},
        // The line is trimmed before it is split: an empty first column is no field.
        {"leading tab read from the first field, blank lines skipped", "\tw\tSubject\tRegex\r\n \t\r\n\r\n \r\nz\r\n",
         {{"w", WordTargetSubject, true, false}, {"z", WordTargetAll, false, false}}},
        {"a lone CR in the word becomes a space", "a\rb\tSubject\r\n", {{"a b", WordTargetSubject, false, false}}},
        {"later line wins, first position stays", "b\r\na\r\nb\tSubject\r\n",
         {{"b", WordTargetSubject, false, false}, {"a", WordTargetAll, false, false}}},
    };
    TempFolder folder;
    for (const Case& c : cases) EXPECT_EQ(LoadFrom(folder, c.content).Entries(), c.entries) << c.name;
}

TEST(WordList, LoadCutsTheWordAt512Bytes) {
    TempFolder folder;
    // The 511 letters and the blank fill the 512 bytes exactly, so the cut leaves a blank at the
    // end. Trimming before the cut alone would keep it in the word.
    WordList list = LoadFrom(folder, std::string(511, 'w') + " " + std::string(10, 'x') + "\tSubject\r\n");
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.EntryAt(0).text, std::string(511, 'w'));  // cut, then trimmed again
}

TEST(WordList, LoadSaveLoadKeepsBytes) {
    const std::string canonical =
        "^Sale\tSubject\tRegex\tCase\r\n"
        "cheap\tAll\tText\tIgnoreCase\r\n"
        "\x96\xB3\x97\xBF\tFromname\tText\tCase\r\n";
    TempFolder folder;
    // The bare "cheap" is saved with all three default keywords written out, and the lines come
    // back in byte order: "^" is 0x5E, "c" is 0x63, and the double-byte word starts with 0x96.
    WordList list = LoadFrom(folder, "\x96\xB3\x97\xBF\tFromname\tText\tCase\ncheap\r\n^Sale\tSubject\tRegex\tCase\r\n");
    ASSERT_TRUE(list.Save(folder.Core("saved.txt")));
    EXPECT_EQ(folder.Read("saved.txt"), canonical);
    ASSERT_TRUE(LoadFrom(folder, canonical).Save(folder.Core("again.txt")));
    EXPECT_EQ(folder.Read("again.txt"), canonical);
}

TEST(WordList, SortByEachColumn) {
    WordList list;
    list.AddOrUpdate("b", WordTargetAll, true, false);
    list.AddOrUpdate("a", WordTargetFromname, false, true);
    list.AddOrUpdate("c", WordTargetSubject, false, false);
    auto order = [&list] {
        std::string keys;
        for (const WordEntry& e : list.Entries()) keys += e.text;
        return keys;
    };
    struct Case {
        int column;
        bool ascending;
        const char* order;
    };
    // Column 0 sorts by target in the order All, Subject, Fromname, 1 by word, 2 by the regex flag
    // and 3 by the case flag, with false before true. Equal flags fall back to the word: in column
    // 2 "a" and "c" are both plain, so they come as "ac" before the regex "b". Column 9 does not
    // exist and sorts like 0.
    const Case cases[] = {{0, true, "bca"}, {0, false, "acb"}, {1, true, "abc"}, {1, false, "cba"},
                          {2, true, "acb"}, {2, false, "bca"}, {3, true, "bca"}, {3, false, "acb"}, {9, true, "bca"}};
    for (const Case& c : cases) {
        list.SetSortColumn(c.column);
        list.SetSortAscending(c.ascending);
        list.Sort();
        EXPECT_EQ(order(), c.order) << c.column << c.ascending;
    }
}

TEST(WordList, MatchText) {
    struct Case {
        const char* name;
        std::string pattern;
        std::string text;
        bool isRegex;
        // The opposite sense of the flag in WordEntry, where true means that case counts.
        bool ignoreCase;
        bool match;
    };
    // Regular expressions have to work on whole characters: read as bytes, the class 0x82 0xA0 to
    // 0x82 0xF1 would hold the reversed range 0xA0-0x82 and be an error. In the last case the
    // literal is split before "b", which the hex escape would otherwise take as a digit.
    const Case cases[] = {
        {"plain word", "cheap", "Very cheap pills", false, false, true},
        {"plain word, other case", "CHEAP", "Very cheap pills", false, false, false},
        {"ignore case", "CHEAP", "Very cheap pills", false, true, true},
        {"full-width, ignore case", kWideLower, "[" + kWideUpper + "]", false, true, true},
        {"full-width, case", kWideLower, "[" + kWideUpper + "]", false, false, false},
        {"full-width is not half-width", "viagra", kWideLower, false, true, false},
        // The katakana A is 0x83 0x41: its trail byte is no "A".
        {"no match on a trail byte", "A", "\x83\x41", false, false, false},
        {"no match on a trail byte, ignore case", "a", "\x83\x41", false, true, false},
        {"backslash as trail byte", "\\", "\x83\x5C", false, false, false},
        {"a lone lead byte is no prefix of a character", "x\x83", "x\x83\x41", false, false, false},
        {"double-byte word", "\x83\x41", "x\x83\x41y", false, false, true},
        {"regex search, not whole match", "ch.ap", "so cheap", true, false, true},
        {"regex ignore case", "CHEAP", "cheap", true, true, true},
        {"regex case", "CHEAP", "cheap", true, false, false},
        {"regex on wide text: one dot is one character", "^\x83\x41.$", "\x83\x41\x88\x9F", true, false, true},
        {"regex class of double-byte characters", "[\x82\xA0-\x82\xF1]+", "\x82\xA9\x82\xC8", true, false, true},
        {"text with an undefined pair still matches elsewhere", "sale", "\x85\x40 sale", true, false, true},
        {"an undefined pair is one unknown character", "^a.b$", "a\x85\x40" "b", true, false, true},
    };
    for (const Case& c : cases) {
        // Both out parameters start with the values of an earlier failure, so the checks below
        // pass only if MatchText resets them itself, also when nothing matches.
        std::string error = "old";
        bool errorFlag = true;
        EXPECT_EQ(MatchText(c.pattern, c.text, c.isRegex, c.ignoreCase, error, errorFlag), c.match) << c.name;
        EXPECT_FALSE(errorFlag) << c.name;
        EXPECT_EQ(error, "") << c.name;
    }
}

TEST(WordList, RegexIgnoringCaseFoldsLettersBeyondAscii) {
    platform::SetProcessLocaleJapanese();  // as start-up does
    struct Case {
        const char* name;
        std::string pattern;
        std::string text;
        bool match;
    };
    const Case cases[] = {
        {"full-width", "^" + kWideUpper + "$", kWideLower, true},
        {"Greek", "\x83\x9F\x83\xA0", "x\x83\xBF\x83\xC0", true},  // AB against ab
        {"Cyrillic", "\x84\x40", "\x84\x70", true},                  // A against a
        {"half-width is not full-width", "^" + kWideUpper + "$", "abc", false},
    };
    for (const Case& c : cases) {
        std::string error;
        bool errorFlag = false;
        EXPECT_EQ(MatchText(c.pattern, c.text, true, true, error, errorFlag), c.match) << c.name;
        // With case kept no pair may match, which proves that each match above comes from folding.
        EXPECT_FALSE(MatchText(c.pattern, c.text, true, false, error, errorFlag)) << c.name << ", case kept";
    }
}

TEST(WordList, LongTextsDoNotExhaustTheStack) {
    // A regular expression searches the first 1024 characters; a plain word the whole text.
    const std::string subject = "Sale " + std::string(300000, 'b') + " cheap";
    std::string error;
    bool errorFlag = false;
    EXPECT_TRUE(MatchText("^Sale b+", subject, true, false, error, errorFlag));
    // The text holds no "z", so ".*" runs as far as it can and then gives back one character after
    // another, the deepest path for a matcher that recurses.
    EXPECT_FALSE(MatchText("S.*z", subject, true, false, error, errorFlag));
    // "cheap" starts at offset 5 + 300000 + 1 = 300006, out of reach for the regular expression
    // but not for the plain word on the next line.
    EXPECT_FALSE(MatchText("cheap", subject, true, false, error, errorFlag));
    EXPECT_TRUE(MatchText("cheap", subject, false, false, error, errorFlag));
}

TEST(WordList, NestedRepetitionsFinishAndBackReferencesStillWork) {
    // Backtracking takes minutes on the first two; the search must not.
    struct Case {
        const char* pattern;
        std::string text;
        bool match;
    } cases[] = {
        {"CHEA****.*****P", "Re: cheap watches and more", true},
        {"(a*)*b", std::string(1024, 'a'), false},
        {"(a|aa)*c", std::string(1024, 'a'), false},
        {"(ab)\\1", "xxababyy", true},
        {"(ab)\\1", "xxabacyy", false},
    };
    // No timer guards this loop: a search that tries every split of the 1024 letters shows up as a
    // test that hangs, not as one that fails. The back reference needs "abab", which the last text
    // breaks off after "aba".
    for (const Case& c : cases) {
        std::string error;
        bool errorFlag = false;
        EXPECT_EQ(MatchText(c.pattern, c.text, true, true, error, errorFlag), c.match) << c.pattern;
        EXPECT_FALSE(errorFlag) << c.pattern;
    }
}

TEST(WordList, BrokenPatternsReportAnError) {
    // Besides bad syntax, this covers numbers too long for an int, which must be reported instead
    // of wrapping round. The pair 0x85 0x40 counts as one unknown character in a text but is an
    // error in a pattern, as is a lead byte at the end.
    for (const std::string pattern : {"(unclosed", "[z-a]", "a{2,1}", "\x85\x40", "ab\x82", "(a)\\11111111111111111111",
                                      "a{99999999999999999999}", "a{1,99999999999999999999}"}) {
        std::string error;
        bool errorFlag = false;
        // The text contains the pattern itself, so falling back to a plain search would find it
        // and fail here.
        EXPECT_FALSE(MatchText(pattern, pattern + " (unclosed", true, false, error, errorFlag)) << pattern;
        EXPECT_TRUE(errorFlag) << pattern;
        EXPECT_EQ(error, "regular expression error") << pattern;
    }
}

TEST(WordList, RegexAnchorsPerTarget) {
    struct Case {
        std::int32_t target;
        const char* subject;
        const char* sender;
        bool match;
    };
    // With All, subject and sender are searched one after the other, not as one joined text:
    // "^Sale" matches at the start of "Sale <x@y>" although the subject is "Big Sale".
    const Case cases[] = {
        {WordTargetSubject, "Sale now", "x@y", true},
        {WordTargetSubject, "Big Sale", "Sale <x@y>", false},
        {WordTargetFromname, "Sale now", "Shop <x@y>", false},
        {WordTargetFromname, "Hello", "Sale <x@y>", true},
        {WordTargetAll, "Big Sale", "Sale <x@y>", true},
        {WordTargetAll, "Sale now", "x@y", true},
        {WordTargetAll, "Big Sale", "Shop Sale", false},
    };
    for (const Case& c : cases) {
        WordEntry entry{"^Sale", c.target, true, true};
        EXPECT_EQ(MatchEntry(entry, c.subject, c.sender), c.match) << c.target << c.subject;
        // A list holding just this entry has to give the same answer as MatchEntry.
        WordList list;
        list.AddOrUpdate(entry.text, entry.target, true, true);
        EXPECT_EQ(MatchAny(list, c.subject, c.sender), c.match) << c.target << c.subject;
    }
    // The sender is the whole From value: a plain word finds the address part too.
    EXPECT_TRUE(MatchEntry({"spam.example", WordTargetFromname, false, false}, "", "\"Shop\" <a@spam.example>"));
}

TEST(WordList, BrokenPatternDoesNotStopTheWalk) {
    WordList list;
    list.AddOrUpdate("(unclosed", WordTargetAll, true, false);  // first in byte order
    list.AddOrUpdate("[z-a]", WordTargetAll, true, false);
    list.AddOrUpdate("zzz", WordTargetSubject, false, false);
    EXPECT_TRUE(MatchAny(list, "zzz top", ""));
    // The sender equals the first broken pattern, so this also shows that such an entry is skipped
    // and not compared as plain text.
    EXPECT_FALSE(MatchAny(list, "nothing", "(unclosed"));
    EXPECT_TRUE(MatchAny(list, "again zzz", ""));  // the cached broken entries stay broken
}

TEST(WordList, CachedMatchFollowsChangesToTheList) {
    WordList list;
    list.AddOrUpdate("^free", WordTargetSubject, true, true);
    EXPECT_TRUE(MatchAny(list, "free offer", ""));
    EXPECT_FALSE(MatchAny(list, "FREE offer", ""));
    // The word stays the same and only its flag changes, so a cache that looked at the word alone
    // would go on giving the case-sensitive answer.
    list.AddOrUpdate("^free", WordTargetSubject, true, false);  // now ignoring case
    EXPECT_TRUE(MatchAny(list, "FREE offer", ""));
    list.AddOrUpdate("^free", WordTargetFromname, true, false);
    EXPECT_FALSE(MatchAny(list, "FREE offer", ""));
    // Copied after a match has been made, so the copy must still find the word once the original
    // has dropped it.
    WordList copy(list);
    list.Remove("^free");
    EXPECT_FALSE(MatchAny(list, "", "free@x"));
    EXPECT_TRUE(MatchAny(copy, "", "free@x"));
    // Assignment goes to a list that has just answered as empty; it must take over the entry and
    // not keep that state.
    list = copy;
    EXPECT_TRUE(MatchAny(list, "", "free@x"));
    EXPECT_FALSE(MatchAny(WordList(), "anything", "anything"));
}

}  // namespace
