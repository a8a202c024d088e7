/*
 * Turns MIME encoded words in a header into code page 932 text. The header is scanned from left to
 * right; each encoded word is cut into charset, encoding and payload, the payload is decoded to
 * raw bytes, and those bytes are converted according to the charset. ISO-2022-JP and US-ASCII are
 * handled here, other charsets by the platform's converter. A failure at any stage makes the whole
 * header fail, and the output may then hold a partial result.
 */
#include "MimeDecode.h"

#include "HostPlatform.h"

#include <cctype>
#include <strings.h>

namespace hostsim {

namespace {

int Base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool DecodeBase64(const std::string& text, std::string& out) {
    unsigned bits = 0;
    int count = 0;
    std::size_t padding = 0;
    // Each character adds 6 bits, and a byte is taken from the top once 8 or more are waiting.
    // "QUI=" has values 16, 20, 8: after two, 12 bits wait and 1044 >> 4 gives 65 ('A'); after the
    // third, 10 wait and the next byte is 66 ('B'). The 2 bits left over are dropped.
    for (unsigned char c : text) {
        if (c == '=') {
            ++padding;
            continue;
        }
        int value = Base64Value(c);
        // Blanks and other characters outside the alphabet are refused, as is data after a "=".
        if (value < 0 || padding > 0) return false;
        bits = (bits << 6) | static_cast<unsigned>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<char>((bits >> count) & 0xFF));
        }
    }
    return padding <= 2;
}

int HexValue(unsigned char c) {
    if (std::isdigit(c)) return c - '0';
    c = static_cast<unsigned char>(std::toupper(c));
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// In this encoding "_" stands for a space and "=" starts two hex digits in either case: "=41"
// gives 4 * 16 + 1 = 65, 'A'. An escape cut short by the end of the text fails.
bool DecodeQ(const std::string& text, std::string& out) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '_') {
            out.push_back(' ');
        } else if (c == '=') {
            if (i + 2 >= text.size()) return false;
            int high = HexValue(static_cast<unsigned char>(text[i + 1]));
            int low = HexValue(static_cast<unsigned char>(text[i + 2]));
            if (high < 0 || low < 0) return false;
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return true;
}

bool ToCp932(const std::string& charset, const std::string& bytes, std::string& out) {
    if (strcasecmp(charset.c_str(), "ISO-2022-JP") == 0) return Iso2022JpToCp932(bytes, out);
    if (strcasecmp(charset.c_str(), "US-ASCII") == 0) {
        for (unsigned char c : bytes) {
            // ASCII bytes are the same in code page 932, so they are copied unchanged once no high
            // byte is found.
            if (c >= 0x80) return false;
        }
        out = bytes;
        return true;
    }
    return ConvertToCp932(charset, bytes, out);
}

// One encoded word starting at `pos`; on success `end` is just past it.
bool DecodeWord(const std::string& text, std::size_t pos, std::size_t& end, std::string& out, std::string& charset) {
    if (text.compare(pos, 2, "=?") != 0) return false;
    // For "=?UTF-8?Q?a=41?=", q1 is 7, the encoding letter is at 8 and the payload starts at 10.
    // With `close` at 14 the payload is "a=41", and `end` becomes 16.
    std::size_t q1 = text.find('?', pos + 2);
    if (q1 == std::string::npos || q1 + 2 >= text.size() || text[q1 + 2] != '?') return false;
    // The search starts after the third "?", because a Q payload may begin with "=" and that pair
    // would otherwise look like the closing "?=".
    std::size_t close = text.find("?=", q1 + 3);
    if (close == std::string::npos) return false;
    charset = text.substr(pos + 2, q1 - pos - 2);
    std::size_t star = charset.find('*');  // a language suffix
    if (star != std::string::npos) charset.resize(star);
    const char encoding = static_cast<char>(std::toupper(static_cast<unsigned char>(text[q1 + 1])));
    const std::string payload = text.substr(q1 + 3, close - q1 - 3);
    std::string bytes;
    if (encoding == 'B') {
        if (!DecodeBase64(payload, bytes)) return false;
    } else if (encoding == 'Q') {
        if (!DecodeQ(payload, bytes)) return false;
    } else {
        return false;
    }
    if (!ToCp932(charset, bytes, out)) return false;
    end = close + 2;
    return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool Iso2022JpToCp932(const std::string& text, std::string& out) {
    enum { Ascii, Roman, Kanji } mode = Ascii;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0x1B) {
            // An escape cut off at the end of the text gives a shorter string that matches none of
            // the sequences, so it is rejected.
            const std::string escape = text.substr(i + 1, 2);
            if (escape == "(B") mode = Ascii;
            else if (escape == "(J") mode = Roman;
            else if (escape == "$@" || escape == "$B") mode = Kanji;
            else return false;
            i += 3;
            continue;
        }
        if (c >= 0x80) return false;
        // One-byte modes copy the byte as it is. Line breaks pass through in Kanji mode too and
        // leave the mode unchanged.
        if (mode != Kanji || c == '\r' || c == '\n') {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        if (i + 1 >= text.size()) return false;
        unsigned j1 = c, j2 = static_cast<unsigned char>(text[i + 1]);
        if (j1 < 0x21 || j1 > 0x7E || j2 < 0x21 || j2 > 0x7E) return false;
        // JIS X 0208 row and cell to the Shift_JIS lead and trail bytes.
        unsigned lead = (j1 + 1) / 2 + (j1 <= 0x5E ? 0x70 : 0xB0);
        // Two rows share one lead byte: odd rows take the lower trail bytes, skipping 0x7F, and
        // even rows the upper ones. 0x24 0x22 gives 0x82 0xA0; 0x25 0x22 gives 0x83 0x41. The lead
        // offset changes after 0x5E so that leads jump from 0x9F to 0xE0.
        unsigned trail = (j1 % 2) ? j2 + (j2 <= 0x5F ? 0x1F : 0x20) : j2 + 0x7E;
        out.push_back(static_cast<char>(lead));
        out.push_back(static_cast<char>(trail));
        i += 2;
    }
    return true;
}

// `charset` receives that of the last encoded word and is left untouched when there is none.
bool DecodeMimeHeader(const std::string& text, std::string& decoded, std::string& charset) {
    decoded.clear();
    bool lastWasWord = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = 0;
        std::string word;
        if (text.compare(pos, 2, "=?") == 0) {
            std::string wordCharset;
            if (!DecodeWord(text, pos, end, word, wordCharset)) return false;
            decoded += word;
            charset = wordCharset;
            pos = end;
            lastWasWord = true;
            continue;
        }
        if (lastWasWord && IsBlank(text[pos])) {
            // Blanks between two encoded words are dropped; before text they stay.
            std::size_t next = pos;
            while (next < text.size() && IsBlank(text[next])) ++next;
            // Line breaks count as blanks, so words on folded header lines are joined as well. If
            // the blanks run to the end of the text, this compares an empty rest and they are
            // kept.
            if (text.compare(next, 2, "=?") == 0) {
                pos = next;
                continue;
            }
        }
        decoded.push_back(text[pos++]);
        // Once one blank is kept, the rest of its run is copied without looking ahead again.
        lastWasWord = false;
    }
    return true;
}

}  // namespace hostsim
