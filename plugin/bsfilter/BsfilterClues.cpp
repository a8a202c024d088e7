/*
 * Reads the lines that a "--debug" run adds to bsfilter's output and prepares them for display.
 * ReadDebugReport and WithoutDebugLines split the same text two ways: one parses the clue and
 * combined-probability lines, the other drops the debug lines and keeps the rest. The parsed clues
 * can then go through SelectStrongestClues, and their tokens, still in EUC-JP, through
 * TokenForDisplay. Everything works on its arguments alone, so the functions can be called in
 * whatever order suits the caller.
 */
#include "bsfilter/BsfilterClues.h"

#include "bsfilter/OutputFields.h"
#include "platform/TextConversion.h"
#include "text/EucJp.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace bsfilter {

namespace {

const std::string_view kCluePrefix = "word probability ";
// Matching is by the start of the line, so the trailing space in "tokenizer " and "lang " keeps a
// line that merely begins with a longer word, such as "language", from being dropped.
const std::string_view kDebugPrefixes[] = {"tokenizer ", "lang ", kCluePrefix, kCombinedProbability};

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Takes the text after the prefix. Four fields include a count and three do not, in which case
// count stays 0; the probability is last in both shapes. One bad field rejects the whole line, so
// no half-filled clue gets out.
std::optional<Clue> ParseClue(std::string_view rest) {
    const std::vector<std::string_view> fields = SplitFields(rest);
    // part, token, count, probability; bsfilter's older method leaves out the count.
    if (fields.size() != 3 && fields.size() != 4) return std::nullopt;
    Clue clue;
    clue.part = std::string(fields[0]);
    clue.token = std::string(fields[1]);
    if (fields.size() == 4) {
        std::optional<long long> count = ParseCount(fields[2], 9);
        if (!count) return std::nullopt;
        clue.count = static_cast<long>(*count);
    }
    std::optional<double> probability = ParseProbability(fields.back());
    if (!probability) return std::nullopt;
    clue.probability = *probability;
    return clue;
}

void AppendEscaped(std::string& out, unsigned char byte) {
    // Room for a backslash, "x", two hex digits and the terminating null: byte 0x1B becomes
    // "\x1B".
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    out += escaped;
}

/// One whole EUC-JP character (eucjp::CharLength long) in code page 932, or
/// nothing when that code page has no such character.
std::optional<std::string> ToCp932(std::string_view character) {
    std::wstring wide;
    if (std::optional<std::string> bytes = eucjp::ToShiftJisBytes(character)) {
        // The wide text is not used here; the conversion just tests whether code page 932 knows
        // these bytes. If it does not, the character is given up without trying the second route.
        if (!platform::Cp932ToWide(*bytes, wide)) return std::nullopt;
        return bytes;
    }
    std::string converted;
    // Characters without a direct Shift_JIS form go through wide text instead, and both
    // conversions must succeed.
    if (!platform::EucJpToWide(std::string(character), wide) || !platform::WideToCp932(wide, converted)) {
        return std::nullopt;
    }
    return converted;
}

}  // namespace

DebugReport ReadDebugReport(const std::string& output) {
    DebugReport report;
    ForEachOutputLine(output, [&](std::string_view line, std::string_view) {
        if (StartsWith(line, kCluePrefix)) {
            std::optional<Clue> clue = ParseClue(line.substr(kCluePrefix.size()));
            if (clue) {
                report.clues.push_back(std::move(*clue));
            } else {
                ++report.unreadable;
            }
        } else if (StartsWith(line, kCombinedProbability)) {
            const std::vector<std::string_view> fields = SplitFields(line.substr(kCombinedProbability.size()));
            std::optional<double> probability;
            if (!fields.empty()) probability = ParseProbability(fields.back());
            if (probability) {
                // A later readable line replaces the value of an earlier one; an unreadable line
                // leaves it alone and adds to the unreadable count.
                report.combinedProbability = probability;
            } else {
                ++report.unreadable;
            }
        }
    });
    return report;
}

std::string WithoutDebugLines(const std::string& output) {
    std::string kept;
    ForEachOutputLine(output, [&](std::string_view line, std::string_view whole) {
        for (std::string_view prefix : kDebugPrefixes) {
            // This return leaves the lambda, not the function: it skips one line and the scan goes
            // on.
            if (StartsWith(line, prefix)) return;
        }
        kept.append(whole.data(), whole.size());
    });
    return kept;
}

StrongestClues SelectStrongestClues(const std::vector<Clue>& clues, std::size_t limit) {
    StrongestClues strongest;
    for (const Clue& clue : clues) {
        // A clue at exactly 0.5 goes to neither side. With a limit of 1, probabilities 0.7, 0.5,
        // 0.99 and 0.2 give 0.99 for spam and 0.2 for clean.
        if (clue.probability > 0.5) strongest.spam.push_back(clue);
        if (clue.probability < 0.5) strongest.clean.push_back(clue);
    }
    // Sorting must come before the cut below, or the first clues would be kept instead of the
    // strongest; the stable sort is what keeps ties in their original order.
    std::stable_sort(strongest.spam.begin(), strongest.spam.end(),
                     [](const Clue& a, const Clue& b) { return a.probability > b.probability; });
    std::stable_sort(strongest.clean.begin(), strongest.clean.end(),
                     [](const Clue& a, const Clue& b) { return a.probability < b.probability; });
    if (strongest.spam.size() > limit) strongest.spam.resize(limit);
    if (strongest.clean.size() > limit) strongest.clean.resize(limit);
    return strongest;
}

std::string TokenForDisplay(const std::string& token, std::size_t maxChars) {
    std::string shown;
    std::size_t chars = 0;
    // The limit counts characters of the token, not bytes shown: an escape of four bytes, or a
    // two-byte kanji, counts as one. A token of exactly maxChars characters ends the loop before
    // the check and gets no "...".
    for (std::size_t pos = 0; pos < token.size(); ++chars) {
        if (chars == maxChars) {
            shown += "...";
            break;
        }
        const unsigned char byte = static_cast<unsigned char>(token[pos]);
        // The backslash is escaped too, so a token that really contains the text "\x1B" cannot be
        // mistaken for an escaped control byte.
        if (byte < 0x20 || byte == 0x7F || byte == '\\') {
            AppendEscaped(shown, byte);
            ++pos;
            continue;
        }
        if (byte < 0x80) {
            shown += static_cast<char>(byte);
            ++pos;
            continue;
        }
        // A character that cannot be shown is escaped whole, so that its
        // last bytes are never read as another character.
        const std::size_t length = eucjp::CharLength(token, pos);
        const std::string_view character = std::string_view(token).substr(pos, length);
        std::optional<std::string> converted;
        // A length of 1 at a byte of 0x80 or above means no whole character starts here, so the
        // byte goes straight to the escape.
        if (length > 1) converted = ToCp932(character);
        if (converted) {
            shown += *converted;
        } else {
            for (char c : character) AppendEscaped(shown, static_cast<unsigned char>(c));
        }
        pos += length;
    }
    return shown;
}

std::string FormatProbability(double probability) {
    char text[32];
    // Rounds to the last digit shown, so 0.9999999 appears as "1.000000".
    std::snprintf(text, sizeof text, "%.6f", probability);
    return text;
}

}  // namespace bsfilter
