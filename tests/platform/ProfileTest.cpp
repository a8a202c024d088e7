// The INI profile functions. On Windows (under Wine) these tables show the
// system's behaviour; natively they check ours against the same cases.
#include "platform/Profile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::TempFolder;

// The case of an empty file writes "" and expects test.ini to exist, so an empty string could not
// also mean that there is none. The leading byte 1 keeps this text apart from the contents in the
// tables.
const char kMissing[] = "\x01missing";  // stands for "no file at all"

// Code page 932: "ソ" (trail byte "\"), "表" (trail byte "\"), a full-width space.
const std::string kSo = "\x83\x5C";
const std::string kHyo = "\x95\x5C";
const std::string kWideSpace = "\x81\x40";

// Leaves the folder without test.ini when the content is kMissing, and writes the bytes as given
// otherwise. The comparison is by content, not by pointer. It relies on a fresh TempFolder for
// each case, since it does not delete a file that is already there.
void WriteFile(const TempFolder& folder, const std::string& content) {
    if (content != kMissing) folder.Write("test.ini", content);
}

// Built at start-up from kWideSpace, kSo and kHyo, which must stay defined above it: objects in
// one file are initialised in the order of their definitions. The order of the sections matters
// too. The second [Main] has to follow the first one, and [NoEnd] has to stay last because its
// only key ends with the file and not with a line end.
const std::string kFile =
    "  [ Main ]  \r\n"
    "plain=value\r\n"
    "  spaced\t =  \t inner  blanks \t \r\n"
    "dq=\"quoted\"\r\n"
    "sq='single'\r\n"
    "half=\"open\r\n"
    "mixed=\"ab'\r\n"
    "emptyquotes=\"\"\r\n"
    "empty=\r\n"
    "noequals\r\n"
    "eq==x=y\r\n"
    "eof=x\x1a\r\n"
    "wide=" + kWideSpace + "w" + kWideSpace + "\r\n"
    "cp932=" + kSo + kHyo + "\\" + "\r\n"
    "; comment=not special\r\n"
    "dup=first\r\n"
    "dup=second\r\n"
    "[lf]\n"
    "a=lf line\n"
    "[cr]\r"
    "b=cr line\r"
    "[Tail] text after the bracket\r\n"
    "t=tail\r\n"
    "[Main]\r\n"
    "second=section\r\n"
    "[" + kSo + "]\r\n"
    "k=cp932 section\r\n"
    "[NoEnd]\r\n"
    "last=no line end";

// All rows but the final check look up one shared file, so a line added to kFile for a new case
// must not change what the others find. The default is "d" where a value is expected, so that a
// lookup that misses shows up as a wrong text.
TEST(Profile, ReadText) {
    struct Case {
        const char* what;
        const char* section;
        const char* key;
        std::string defaultValue;
        std::string expected;
    };
    // Three outcomes are easy to mix up. "empty=" is a value and gives "", "noequals" has no value
    // and gives the default, and a name that is not there gives the default too. The default is
    // itself altered on the way out: "  def  " comes back as "  def", with only the trailing
    // spaces gone, "def\t" keeps its tab, and a quoted default loses its quotes. Values from the
    // file lose blanks and tabs at both ends.
    const Case cases[] = {
        {"plain value", "Main", "plain", "d", "value"},
        {"sections and keys without regard to case", "mAIN", "PLAIN", "d", "value"},
        {"names trimmed on lookup", " Main\t", " plain ", "d", "value"},
        {"blanks around the key and the value trimmed, inner ones kept", "Main", "spaced", "d", "inner  blanks"},
        {"double quotes removed", "Main", "dq", "d", "quoted"},
        {"single quotes removed", "Main", "sq", "d", "single"},
        {"one quote kept", "Main", "half", "d", "\"open"},
        {"unmatched quotes kept", "Main", "mixed", "d", "\"ab'"},
        {"empty quotes give an empty text", "Main", "emptyquotes", "d", ""},
        {"an empty value is no default", "Main", "empty", "d", ""},
        {"a line without = gives the default", "Main", "noequals", "d", "d"},
        {"the first = splits", "Main", "eq", "d", "=x=y"},
        {"the DOS end-of-file byte is a blank", "Main", "eof", "d", "x"},
        {"a full-width space is not a blank", "Main", "wide", "d", kWideSpace + "w" + kWideSpace},
        {"code page 932 bytes untouched", "Main", "cp932", "d", kSo + kHyo + "\\"},
        {"; lines are keys like any other", "Main", "; comment", "d", "not special"},
        {"the first of two keys", "Main", "dup", "d", "first"},
        {"LF line ends", "lf", "a", "d", "lf line"},
        {"CR line ends", "cr", "b", "d", "cr line"},
        {"text after ] ignored", "Tail", "t", "d", "tail"},
        {"only the first of two sections", "Main", "second", "d", "d"},
        {"a section named in code page 932", kSo.c_str(), "k", "d", "cp932 section"},
        {"a last line without line end", "NoEnd", "last", "d", "no line end"},
        {"missing key", "Main", "nothing", "fallback", "fallback"},
        {"missing section", "Nothing", "plain", "fallback", "fallback"},
        {"trailing spaces of the default removed", "Main", "nothing", "  def  ", "  def"},
        {"only spaces: a trailing tab stays", "Main", "nothing", "def\t", "def\t"},
        {"quotes of the default removed", "Main", "nothing", "\"def\"", "def"},
        {"empty default", "Main", "nothing", "", ""},
    };
    TempFolder folder;
    WriteFile(folder, kFile);
    for (const Case& c : cases) {
        EXPECT_EQ(platform::ReadProfileText(folder.Core("test.ini"), c.section, c.key, c.defaultValue), c.expected)
            << c.what;
    }
    // A file that does not exist is no error for a reader: it gives the default, as a missing
    // section or key does.
    EXPECT_EQ(platform::ReadProfileText(folder.Core("none.ini"), "Main", "plain", "fallback"), "fallback");
}

// The limit is counted in bytes, not characters, and holds for the default as well as for a value
// from the file.
TEST(Profile, ReadIsCutTo2047Bytes) {
    struct Case {
        const char* what;
        std::string value;
        std::string expected;
    };
    const std::string exact(2047, 'e');
    std::string wide(1024, 'a');
    // The text is 1024 + 600 * 2 = 2224 bytes long, and its two-byte characters start at even
    // offsets. The one at offset 2046 covers bytes 2046 and 2047, so a plain cut at 2047 would
    // keep its first byte alone. The expected length is therefore 1024 + 511 * 2 = 2046.
    for (int i = 0; i < 600; ++i) wide += kHyo;
    const Case cases[] = {
        {"2047 bytes whole", exact, exact},
        {"a longer value cut", std::string(3000, 'x'), std::string(2047, 'x')},
        // The character that would straddle the cut is left out whole.
        {"never half a character", wide, wide.substr(0, 2046)},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        WriteFile(folder, "[S]\r\nk=" + c.value + "\r\n");
        EXPECT_EQ(platform::ReadProfileText(folder.Core("test.ini"), "S", "k", ""), c.expected) << c.what;
        // The key "none" is not in the file, so the same long text now arrives as the default and
        // must be cut in the same way.
        EXPECT_EQ(platform::ReadProfileText(folder.Core("test.ini"), "S", "none", c.value), c.expected) << c.what;
    }
}

// The file spells the names "S" and "n" and the lookup asks for "s" and "N", so each row also
// checks that case is ignored for numbers.
TEST(Profile, ReadInt) {
    struct Case {
        const char* value;  // null: the key is missing
        int expected;       // with the default 77
    };
    // An empty value gives the default 77, but a text without a leading number gives 0. Reading
    // stops at the first character that does not fit, so "12abc" is 12, and "- 4" is 0 because a
    // blank follows the sign. A leading 0 alone does not mean octal: "010" is 10. Large numbers
    // wrap at 32 bits: 99999999999 - 23 * 4294967296 = 1215752191, and 4294967295 becomes -1.
    const Case cases[] = {
        {"42", 42},    {" 7 ", 7},     {"-5", -5},        {"+8", 8},       {"0", 0},          {"abc", 0},
        {"12abc", 12}, {"- 4", 0},     {"\"42\"", 42},    {"0x10", 16},    {"0b101", 5},      {"0o17", 15},
        {"010", 10},   {"", 77},       {nullptr, 77},     {"4294967295", -1}, {"99999999999", 1215752191},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        // A null value leaves the line out altogether, while "" still writes "n=". Both end in the
        // default, by different ways.
        WriteFile(folder, c.value ? std::string("[S]\r\nn=") + c.value + "\r\n" : "[S]\r\n");
        EXPECT_EQ(platform::ReadProfileInt(folder.Core("test.ini"), "s", "N", 77), c.expected)
            << (c.value ? c.value : "missing");
    }
}

struct Write {
    const char* section;
    const char* key;
    std::string value;
};

// The writes are applied in order to one file, and the file is compared once, after the last of
// them. A null wineAfter means that both systems are expected to leave the same bytes.
struct WriteCase {
    const char* what;
    std::string before;
    std::vector<Write> writes;
    std::string after;
    // What Wine makes of it where it differs: Wine rewrites the whole file
    // from what it parsed (no blank lines, no blanks around "=", CR LF line
    // ends), where the system on Windows and ours change only the one line.
    const char* wineAfter = nullptr;
};

TEST(Profile, WriteText) {
    // Only blanks in front of a value are dropped: " \t v w \t " is stored as "v w \t ". A changed
    // line is written anew as key=value, so " k = old " becomes "k=new", but it keeps its own LF
    // line end. Where the last line has no line end, CR LF is added before the new key, or the two
    // would run together.
    const WriteCase cases[] = {
        {"a missing file is made", kMissing, {{"S", "k", "v"}}, "[S]\r\nk=v\r\n"},
        {"an empty file", "", {{"S", "k", "v"}}, "[S]\r\nk=v\r\n"},
        {"an existing key changes in place, spelt as in the file",
         "[A]\r\nx=1\r\n[Sec]\r\nKey=old\r\nnext=2\r\n[B]\r\ny=3\r\n",
         {{"sEC", "KEY", "new"}},
         "[A]\r\nx=1\r\n[Sec]\r\nKey=new\r\nnext=2\r\n[B]\r\ny=3\r\n"},
        {"a new key goes to the end of its section",
         "[A]\r\nx=1\r\n[Sec]\r\nKey=old\r\n[B]\r\ny=3\r\n",
         {{"Sec", "Added", "v"}, {"A", "z", "2"}},
         "[A]\r\nx=1\r\nz=2\r\n[Sec]\r\nKey=old\r\nAdded=v\r\n[B]\r\ny=3\r\n"},
        {"a new section goes to the end", "[A]\r\nx=1\r\n", {{"New", "k", "v"}, {"Newer", "k", "w"}},
         "[A]\r\nx=1\r\n[New]\r\nk=v\r\n[Newer]\r\nk=w\r\n"},
        {"a last line without line end", "[A]\r\nx=1", {{"A", "y", "2"}, {"B", "z", "3"}},
         "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n"},
        {"empty value", kMissing, {{"S", "k", ""}}, "[S]\r\nk=\r\n"},
        {"leading blanks of the value are not written", kMissing, {{"S", "k", " \t v w \t "}},
         "[S]\r\nk=v w \t \r\n"},
        {"quotes are written as they are", kMissing, {{"S", "k", "\"q\""}}, "[S]\r\nk=\"q\"\r\n"},
        {"code page 932 bytes untouched", kMissing, {{"S", "k", kSo + kHyo + "\\"}},
         "[S]\r\nk=" + kSo + kHyo + "\\\r\n"},
        {"the value of a key without =", "[S]\r\nbare\r\n", {{"S", "bare", "v"}}, "[S]\r\nbare=v\r\n"},
        {"other lines keep their form",
         "; note\r\n\r\n[A]\r\n  x = 1  \r\n\r\n[S]\n k = old \nafter=1\n",
         {{"S", "k", "new"}},
         "; note\r\n\r\n[A]\r\n  x = 1  \r\n\r\n[S]\nk=new\nafter=1\n",
         "; note\r\n[A]\r\nx=1\r\n[S]\r\nk=new\r\nafter=1\r\n"},
        {"a new key goes before the blank lines that end its section",
         "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n",
         {{"A", "z", "3"}},
         "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n",
         "[A]\r\nx=1\r\nz=3\r\n[B]\r\ny=2\r\n"},
    };
    for (const WriteCase& c : cases) {
        TempFolder folder;
        WriteFile(folder, c.before);
        for (const Write& w : c.writes) {
            EXPECT_TRUE(platform::WriteProfileText(folder.Core("test.ini"), w.section, w.key, w.value).ok) << c.what;
        }
#ifdef _WIN32
        // A copy here and a reference below: choosing between a char pointer and a string makes a
        // new string anyway.
        const std::string expected = c.wineAfter ? c.wineAfter : c.after;
#else
        const std::string& expected = c.after;
#endif
        EXPECT_EQ(folder.Read("test.ini"), expected) << c.what;
    }
}

TEST(Profile, WriteIntoAMissingFolderFails) {
    TempFolder folder;
    // The folder "missing" is not created beforehand. The write must report this with a system
    // error code and not make the folder itself.
    const platform::SysResult result =
        platform::WriteProfileText(folder.Core("missing\\test.ini"), "S", "k", "v");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error, 0u);
}

}  // namespace
