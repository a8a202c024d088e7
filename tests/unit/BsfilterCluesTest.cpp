// What a "--debug" judging run tells, read as outside input: the clues and
// their order, lines that must not parse, and tokens in bsfilter's EUC-JP
// shown as code page 932.
#include "bsfilter/BsfilterClues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bsfilter::Clue;

// A clue has a part, a token, an optional count and, as the last field, a probability from 0 to 1
// inclusive in plain decimal form. A line with the clue prefix that breaks this adds one to
// unreadable and gives no clue.
TEST(BsfilterClues, ReadsClueLinesAndRefusesWhatDoesNotParse) {
    struct Case {
        const char* line;
        bool read;
        double probability;
        long count;
    };
    const Case cases[] = {
        {"word probability body casino 2 0.999889", true, 0.999889, 2},
        {"word probability subject Hi 1 0.000167\r", true, 0.000167, 1},
        {"word probability body old 0.25", true, 0.25, 0},  // the older method: no count
        {"word probability body one 1 1", true, 1.0, 1},
        {"word probability body nan 1 nan", false, 0, 0},
        {"word probability body inf 1 inf", false, 0, 0},
        {"word probability body big 1 1.5", false, 0, 0},
        {"word probability body neg 1 -0.1", false, 0, 0},
        {"word probability body hex 1 0x1p-1", false, 0, 0},
        {"word probability body count x 0.5", false, 0, 0},
        {"word probability body", false, 0, 0},
        {"word probability body a b c 0.5", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const bsfilter::DebugReport report = bsfilter::ReadDebugReport(std::string(c.line) + "\n");
        // This has to be an ASSERT, because clues[0] is read below and must exist.
        ASSERT_EQ(report.clues.size(), c.read ? 1u : 0u);
        EXPECT_EQ(report.unreadable, c.read ? 0 : 1);
        if (!c.read) continue;
        EXPECT_DOUBLE_EQ(report.clues[0].probability, c.probability);
        EXPECT_EQ(report.clues[0].count, c.count);
    }
}

TEST(BsfilterClues, OtherLinesAreNoCluesAndTheCombinedProbabilityIsTheLastField) {
    // A clue is recognised by the start of its line: "word probability" further along, as in the
    // tokenizer and error lines, does not count. The last line has no line break and must still be
    // read.
    const std::string output =
        "lang ja header char_ja\n"
        "tokenizer body word probability\n"
        "word probability body pills 1 0.9\n"
        "an error: word probability body x 1 0.9\n"
        "combined probability /tmp/m 1 0.873\n"
        "word probability body no-end-of-line 1 0.1";
    const bsfilter::DebugReport report = bsfilter::ReadDebugReport(output);
    ASSERT_EQ(report.clues.size(), 2u);
    EXPECT_EQ(report.clues[0].token, "pills");
    EXPECT_EQ(report.clues[1].token, "no-end-of-line");
    ASSERT_TRUE(report.combinedProbability);
    EXPECT_DOUBLE_EQ(*report.combinedProbability, 0.873);
    // NaN is refused here as in the clue lines, so the optional stays empty.
    EXPECT_FALSE(bsfilter::ReadDebugReport("combined probability /tmp/m 1 NaN\n").combinedProbability);
}

TEST(BsfilterClues, AHugeOddOutputIsReadWithoutHarm) {
    std::string output(1 << 20, '\xFF');
    output += "\nword probability body " + std::string(100000, 'a') + " 1 0.7\n";
    // The length of 31 is given because the text holds a NUL after its first 17 characters; built
    // from the pointer alone, the string would end there.
    output += std::string("word probability \0body x 1 0.7\n", 31);
    output += "word probability body y 1 0.5 extra\n";
    const bsfilter::DebugReport report = bsfilter::ReadDebugReport(output);
    ASSERT_EQ(report.clues.size(), 2u);
    EXPECT_EQ(bsfilter::TokenForDisplay(report.clues[0].token, 5), "aaaaa...");
    EXPECT_EQ(bsfilter::TokenForDisplay(report.clues[1].part), "\\x00body");
    // Only the line with the extra field counts as unreadable. The megabyte of 0xFF bytes lacks
    // the clue prefix and is passed over.
    EXPECT_EQ(report.unreadable, 1);
}

TEST(BsfilterClues, WithoutDebugLinesKeepsWhatARunWithoutTheOptionPrints) {
    // Lines starting with lang, tokenizer, word probability or combined probability are dropped.
    // The others keep their own line ends, CR LF or none at all.
    EXPECT_EQ(bsfilter::WithoutDebugLines("lang ja jis\ntokenizer ja body x\nError: db locked\r\n"
                                          "word probability body x 1 0.5\ncombined probability 0.1\nlast"),
              "Error: db locked\r\nlast");
    EXPECT_EQ(bsfilter::WithoutDebugLines(""), "");
}

TEST(BsfilterClues, TheStrongestCluesEachWayInTheirOrder) {
    std::vector<Clue> clues;
    // The probabilities run from 0 for t0 to exactly 1 for t29. Since 29 is odd none of them is
    // 0.5: t14 is about 0.483 and t15 about 0.517, which leaves 15 on each side, more than the 10
    // asked for.
    for (int i = 0; i < 30; ++i) clues.push_back({"body", "t" + std::to_string(i), 1, i / 29.0});
    // Exactly 0.5 points neither way, so this clue may appear in neither list.
    clues.push_back({"body", "neutral", 1, 0.5});
    clues.push_back({"subject", "t29", 1, 1.0});  // the same probability: bsfilter's order stays
    const bsfilter::StrongestClues strongest = bsfilter::SelectStrongestClues(clues, 10);
    ASSERT_EQ(strongest.spam.size(), 10u);
    ASSERT_EQ(strongest.clean.size(), 10u);
    // Two clues share the probability 1.0, and the one from the body came first in the input, so
    // sorting must not swap them.
    EXPECT_EQ(strongest.spam[0].part, "body");
    EXPECT_EQ(strongest.spam[1].part, "subject");
    EXPECT_EQ(strongest.clean[0].token, "t0");
    for (std::size_t i = 1; i < 10; ++i) {
        EXPECT_GE(strongest.spam[i - 1].probability, strongest.spam[i].probability);
        EXPECT_LE(strongest.clean[i - 1].probability, strongest.clean[i].probability);
        EXPECT_GT(strongest.spam[i].probability, 0.5);
        EXPECT_LT(strongest.clean[i].probability, 0.5);
    }
}

TEST(BsfilterClues, TokensAreShownInCodePage932AndWhatCannotBeIsEscaped) {
    struct Case {
        std::string euc;
        std::string shown;
    };
    const Case cases[] = {
        {"casino", "casino"},
        {"\xCC\xB5\xCE\xC1", "\x96\xB3\x97\xBF"},            // 無料
        {"\xA5\xAF\xA5\xEA\xA5\xC3\xA5\xAF", "\x83\x4E\x83\x8A\x83\x62\x83\x4E"},  // クリック
        {"\x8E\xB1", "\xB1"},                                  // half-width katakana
        {"a\xCC", "a\\xCC"},                                   // a lead byte cut off
        {"\xFF\xFE", "\\xFF\\xFE"},                            // no EUC-JP character
        {"\xCC\xB5\xFFx", "\x96\xB3\\xFFx"},                   // the rest survives a bad byte
        {"tab\there\\", "tab\\x09here\\x5C"},
        // nkf's forms of the Windows code page's own rows: circled digits (NEC
        // special characters), a small Roman numeral and a kanji of the IBM
        // extensions, and the wave dash.
        {"\xAD\xA1\xAD\xB4", "\x87\x40\x87\x53"},
        {"\xFC\xF1\xF9\xA1", "\xEE\xEF\xED\x40"},
        {"\xA1\xC1", "\x81\x60"},
        // A JIS X 0212 character the code page lacks is escaped whole: the
        // kanji after it stays the kanji it is.
        {"\x8F\xB0\xA1\xB0\xA1", "\\x8F\\xB0\\xA1\x88\x9F"},
        {"\xAD\xD7", "\\xAD\\xD7"},  // a cell of row 13 with no character
        {"\x8F\xB0", "\\x8F\\xB0"},  // cut off
    };
    for (const Case& c : cases) EXPECT_EQ(bsfilter::TokenForDisplay(c.euc), c.shown) << c.euc;
}

}  // namespace
