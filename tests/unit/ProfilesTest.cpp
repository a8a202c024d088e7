/*
 * Checks how settings objects are read from an ini file, written back to it, and guarded by a
 * shared lock. The file tests put a text into a fresh folder, run LoadProfiles over a list of
 * object pointers and look at the getters, then often run SaveProfiles and look at the bytes on
 * disk. Saving is given no path, only the list and the context that the load used, so a load has
 * to come first. The other tests need no ini text: they map sort columns to names, copy objects,
 * and start threads that must block while the test holds the lock.
 */
#include "config/Settings.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing_support::TempFolder;

// One settings file in a fresh folder, loaded into fresh objects.
class ProfilesTest : public ::testing::Test {
protected:
    // Write and Read take the bare file name, LoadProfiles takes this path; both have to lead to
    // the same file.
    std::string Path() const { return folder.Core("Tolvane.ini"); }

    // Replaces the file but does not reset the objects in the list: a value they held before can
    // survive the load where a class keeps it for an unknown text.
    void Load(const std::string& content, const ProfileList& list) {
        folder.Write("Tolvane.ini", content);
        LoadProfiles(Path(), list, context);
    }

    // Works on the file of the last load, which it finds through the context, so calling it before
    // any load would give it nothing to update.
    void Save(const ProfileList& list) { SaveProfiles(list, context); }

    std::string File() const { return folder.Read("Tolvane.ini"); }

    TempFolder folder;
    // Also handed to LoadProfiles directly where a second object must read what a save left; Load
    // would overwrite that file first.
    ProfileContext context;
};

// The two setters give the object values that are not the defaults, so a load that left it
// untouched when the section is missing would fail here.
TEST_F(ProfilesTest, MissingSectionGivesDefaultsAndSaveWritesEveryKeyButLogLevel) {
    KestroProfile profile;
    profile.SetProcessSpamMail(AddHeader);
    profile.SetSpamHeaderFieldName("changed");
    Load("[Other]\r\nkey=value\r\n", {&profile});
    EXPECT_EQ(profile.GetProcessSpamMail(), GoTrash);
    EXPECT_EQ(profile.GetSpamFolder(), "");
    EXPECT_EQ(profile.GetSpamHeaderFieldName(), "Tolvane");
    EXPECT_EQ(profile.GetSpamHeaderFieldBody(), "spam");
    EXPECT_FALSE(profile.GetSetReadToSpamMail());
    EXPECT_EQ(profile.GetLogLevel(), "ERROR");

    Save({&profile});
    // Comparing the whole text fixes the order of the keys, the CRLF line ends and the spelling
    // "False", and shows that a foreign section stays in front while the new one is appended.
    // LogLevel is absent although the object holds "ERROR".
    EXPECT_EQ(File(),
              "[Other]\r\nkey=value\r\n"
              "[Tolvane]\r\n"
              "ProcessSpamMail=GoTrash\r\n"
              "SpamFolder=\r\n"
              "SpamHeaderFieldName=Tolvane\r\n"
              "SpamHeaderFieldBody=spam\r\n"
              "GoFolderSameRelativeFolderPath=False\r\n"
              "SetReadToSpamMail=False\r\n"
              "DontCheckDbOnStart=False\r\n"
              "DisableBeforeMsgbox=False\r\n"
              "DisableResultMsgbox=False\r\n"
              "AddToAddrToWhiteListOnSend=False\r\n"
              "DontRemoveSpamHeader=False\r\n"
              "RemoveSpamFromWhiteList=False\r\n"
              "UseUnsureBand=False\r\n"
              "UnsureLowerBound=0.5\r\n"
              "ProcessUnsureMail=AddHeader\r\n"
              "UnsureFolder=\r\n"
              "UnsureHeaderFieldBody=unsure\r\n");
}

// Each text is stored under two keys at once, so a row tests both the name lookup and the truth
// value. Names match in any case and with blanks around them; a text that is no name reads as
// GoTrash.
TEST_F(ProfilesTest, KestroProfileDecoding) {
    struct Case {
        const char* stored;     // the value of ProcessSpamMail and of SetReadToSpamMail
        int processSpamMail;
        const char* savedBack;  // ProcessSpamMail as written again
        bool setRead;
    };
    // "Trash" shows that a part of a name is not enough: it reads as GoTrash only because that is
    // the default. "1" and "yes" are no truth names, so SetReadToSpamMail becomes false.
    const Case cases[] = {
        {"gofolder", GoFolder, "GoFolder", false},
        {"Trash", GoTrash, "GoTrash", false},
        {"NOMOVE", NoMove, "NoMove", false},
        {"  AddHeader  ", AddHeader, "AddHeader", false},
        {"", GoTrash, "GoTrash", false},
        {"true", GoTrash, "GoTrash", true},
        {"TRUE", GoTrash, "GoTrash", true},
        {"1", GoTrash, "GoTrash", false},
        {"yes", GoTrash, "GoTrash", false},
    };
    for (const Case& c : cases) {
        KestroProfile profile;
        profile.SetSetReadToSpamMail(true);  // a value that is no truth name does not keep this
        const std::string stored = c.stored;
        Load("[Tolvane]\r\nProcessSpamMail=" + stored + "\r\nSetReadToSpamMail=" + stored + "\r\n", {&profile});
        EXPECT_EQ(profile.GetProcessSpamMail(), c.processSpamMail) << c.stored;
        EXPECT_EQ(profile.GetSetReadToSpamMail(), c.setRead) << c.stored;
        Save({&profile});
        // A save writes the name in its standard spelling, not the text it read: "gofolder" comes
        // back as "GoFolder". The line end in the search keeps a longer value from matching.
        EXPECT_NE(File().find(std::string("ProcessSpamMail=") + c.savedBack + "\r\n"), std::string::npos) << c.stored;
    }
}

// The band's lower bound is a plain decimal whatever the locale; a value
// that is no bound in (0, 1) reads as the default.
TEST_F(ProfilesTest, UnsureBandValues) {
    struct Case {
        const char* stored;
        double bound;
        int process;
    };
    // Blanks around the number and a missing leading zero are accepted, so " .35 " gives 0.35.
    // Refused are a decimal comma, both ends of the range, a sign, and the four decimals of
    // 0.1234, while 0.725 with three is valid elsewhere in these tests. "Trash" is no name for
    // unsure mail and gives UnsureAddHeader, as a missing key does.
    const Case cases[] = {
        {"UnsureLowerBound=0.7\r\nProcessUnsureMail=gofolder\r\n", 0.7, UnsureGoFolder},
        {"UnsureLowerBound= .35 \r\nProcessUnsureMail=Trash\r\n", 0.35, UnsureAddHeader},
        {"UnsureLowerBound=0,7\r\n", kDefaultUnsureLowerBound, UnsureAddHeader},
        {"UnsureLowerBound=1\r\n", kDefaultUnsureLowerBound, UnsureAddHeader},
        {"UnsureLowerBound=0\r\n", kDefaultUnsureLowerBound, UnsureAddHeader},
        {"UnsureLowerBound=0.1234\r\n", kDefaultUnsureLowerBound, UnsureAddHeader},
        {"UnsureLowerBound=-0.5\r\n", kDefaultUnsureLowerBound, UnsureAddHeader},
    };
    for (const Case& c : cases) {
        KestroProfile profile;
        Load(std::string("[Tolvane]\r\n") + c.stored, {&profile});
        EXPECT_DOUBLE_EQ(profile.GetUnsureLowerBound(), c.bound) << c.stored;
        EXPECT_EQ(profile.GetProcessUnsureMail(), c.process) << c.stored;
    }
    // The text carries no padding zeros, so 0.5 is not written as "0.500". Values such as 0.95
    // have no exact binary form, so the formatting has to round to get the short text.
    EXPECT_EQ(FormatUnsureBound(0.5), "0.5");
    EXPECT_EQ(FormatUnsureBound(0.725), "0.725");
    EXPECT_EQ(FormatUnsureBound(0.95), "0.95");
}

TEST_F(ProfilesTest, KestroProfileTexts) {
    // Forty characters, ten more than a header field name or body may hold; what is kept is the
    // first thirty.
    const std::string forty = "0123456789012345678901234567890123456789";
    KestroProfile profile;
    // An empty header name falls back to "Tolvane", whereas an empty folder is a valid value in
    // the defaults test. The blanks around the folder go, its closing backslash stays.
    Load("[Tolvane]\r\nSpamHeaderFieldName=\r\nSpamHeaderFieldBody=" + forty +
             "\r\nSpamFolder=  \\Mailbox\\Spam\\  \r\nLogLevel=DEBUG\r\n",
         {&profile});
    EXPECT_EQ(profile.GetSpamHeaderFieldName(), "Tolvane");
    EXPECT_EQ(profile.GetSpamHeaderFieldBody(), forty.substr(0, 30));
    EXPECT_EQ(profile.GetSpamFolder(), "\\Mailbox\\Spam\\");
    EXPECT_EQ(profile.GetLogLevel(), "DEBUG");

    // Blanks and tabs are trimmed before the test for empty, so this name counts as missing too.
    Load("[Tolvane]\r\nSpamHeaderFieldName= \t \r\n", {&profile});
    EXPECT_EQ(profile.GetSpamHeaderFieldName(), "Tolvane");

    // The setter cuts at thirty as the load does, so an object cannot hold a name that would come
    // back shorter from the file.
    profile.SetSpamHeaderFieldName(forty);
    EXPECT_EQ(profile.GetSpamHeaderFieldName(), forty.substr(0, 30));

    // "LogLevel" is never written, so a level set by hand survives a save.
    Load("[Tolvane]\r\nLogLevel=DEBUG\r\n", {&profile});
    // Memory now says INFO and the file DEBUG; the fresh object below can see DEBUG only if the
    // save left that line alone.
    profile.SetLogLevel("INFO");
    Save({&profile});
    KestroProfile again;
    // Not through Load, which would write the file anew and hide what the save did to it.
    LoadProfiles(Path(), {&again}, context);
    EXPECT_EQ(again.GetLogLevel(), "DEBUG");
}

// KeepFilterRecord is set by hand like LogLevel: on unless the file says
// "False", and never written, so a save keeps what the user wrote.
TEST_F(ProfilesTest, KeepFilterRecordIsReadAndNeverWritten) {
    KestroProfile profile;
    // A key that is missing and one with only a blank as its value both leave the record on.
    for (const char* file : {"[Tolvane]\r\n", "[Tolvane]\r\nKeepFilterRecord= \r\n"}) {
        Load(file, {&profile});
        EXPECT_TRUE(profile.GetKeepFilterRecord()) << file;
    }
    Load("[Tolvane]\r\nKeepFilterRecord=False\r\n", {&profile});
    EXPECT_FALSE(profile.GetKeepFilterRecord());
    // Sets the object against its file: a save that wrote this key would turn the user's "False"
    // into "True".
    profile.SetKeepFilterRecord(true);
    Save({&profile});
    EXPECT_NE(File().find("KeepFilterRecord=False"), std::string::npos) << File();
    KestroProfile again;
    LoadProfiles(Path(), {&again}, context);
    EXPECT_FALSE(again.GetKeepFilterRecord());
}

// The rule differs from KestroProfile, where an unknown text reads as false. No setter is called
// here: the differing defaults of the two separators supply the earlier true and the earlier
// false.
TEST_F(ProfilesTest, SwitchProfilesKeepTheirValueForUnknownTexts) {
    struct Case {
        const char* stored;
        bool fromTrue;   // the value read when it was true before
        bool fromFalse;  // the value read when it was false before
    };
    // With "yes", UpperSeparator stays true and LowerSeparator stays false; an empty value behaves
    // the same way. Only the two truth names, in any case, override what the object held.
    const Case cases[] = {
        {"True", true, true},   {"true", true, true},    {"False", false, false}, {"FALSE", false, false},
        {"yes", true, false},   {"1", true, false},      {"", true, false},
    };
    for (const Case& c : cases) {
        const std::string stored = c.stored;
        // UpperSeparator defaults to true and LowerSeparator to false; the word
        // switches default to false.
        ContextMenuProfile menu;
        ExecBsfilterScriptProfile script;
        NgWordProfile ng;
        // One load fills four switches in three sections with the same text. UpperSeparator is the
        // one that starts as true, so it alone is compared with fromTrue.
        Load("[ContextMenu]\r\nUpperSeparator=" + stored + "\r\nLowerSeparator=" + stored +
                 "\r\n[ExecBsfilterScript]\r\nUseBsfilterScript=" + stored + "\r\n[NgWord]\r\nUseNgWord=" + stored +
                 "\r\n",
             {&menu, &script, &ng});
        EXPECT_EQ(menu.GetUpperSeparator(), c.fromTrue) << c.stored;
        EXPECT_EQ(menu.GetLowerSeparator(), c.fromFalse) << c.stored;
        EXPECT_EQ(script.GetUseBsfilterScript(), c.fromFalse) << c.stored;
        EXPECT_EQ(ng.IsUsed(), c.fromFalse) << c.stored;
    }
}

TEST_F(ProfilesTest, ContextMenuProfileDecoding) {
    struct Case {
        const char* position;
        int expected;
        const char* savedBack;
        const char* menuPosition;
        int expectedMenuPosition;
    };
    // An unknown position such as "Middle" reads as MenuBottom and is saved under that name. The
    // number may be negative, and a text that is no number, such as "x", gives 0.
    const Case cases[] = {
        {"menutop", MenuTop, "MenuTop", "0", 0},
        {"Middle", MenuBottom, "MenuBottom", "-3", -3},
        {"MENUPOSITION", MenuPosition, "MenuPosition", "7", 7},
        {"", MenuBottom, "MenuBottom", "x", 0},
    };
    for (const Case& c : cases) {
        ContextMenuProfile menu;
        Load(std::string("[ContextMenu]\r\nContextMenuPosition=") + c.position + "\r\nMenuPosition=" + c.menuPosition +
                 "\r\n",
             {&menu});
        EXPECT_EQ(menu.GetContextMenuPosition(), c.expected) << c.position;
        EXPECT_EQ(menu.GetMenuPosition(), c.expectedMenuPosition) << c.menuPosition;
        Save({&menu});
        // The search uses the longer key because "MenuPosition=" alone is also the tail of
        // "ContextMenuPosition=" and could match the wrong line.
        EXPECT_NE(File().find(std::string("ContextMenuPosition=") + c.savedBack + "\r\n"), std::string::npos);
    }
}

TEST_F(ProfilesTest, ScriptModeAndWordSwitchesWithoutSections) {
    ExecBsfilterScriptProfile script;
    NgWordProfile ng;
    OkWordProfile ok;
    // An empty file has no sections at all, and the switches must still come out as false and the
    // path as empty.
    Load("", {&script, &ng, &ok});
    EXPECT_FALSE(script.GetUseBsfilterScript());
    EXPECT_EQ(script.GetRubyModulePath(), "");
    EXPECT_FALSE(ng.IsUsed());
    EXPECT_FALSE(ok.IsUsed());

    // The [NgWord] section holds the other class's key, so the NG switch must stay false: each
    // switch reads its own key from its own section. The blanks around the Ruby path are trimmed.
    Load("[ExecBsfilterScript]\r\nUseBsfilterScript=True\r\nRubyModulePath= C:\\Ruby\\bin\\ruby.exe \r\n"
         "[OkWord]\r\nUseOkWord=true\r\n[NgWord]\r\nUseOkWord=True\r\n",
         {&script, &ng, &ok});
    EXPECT_TRUE(script.GetUseBsfilterScript());
    EXPECT_EQ(script.GetRubyModulePath(), "C:\\Ruby\\bin\\ruby.exe");
    EXPECT_FALSE(ng.IsUsed());
    EXPECT_TRUE(ok.IsUsed());
}

// For the sort direction only "False", in any case, means descending; any other text in these
// rows, an empty value and a missing key mean ascending. The null row stands for the missing key.
TEST_F(ProfilesTest, PageProfileDecoding) {
    struct Case {
        const char* ascending;
        bool expected;
    };
    const Case cases[] = {{"False", false}, {"false", false}, {"no", true}, {"", true}, {nullptr, true}};
    for (const Case& c : cases) {
        KestroWhiteListProfileEnv white;
        NgWordProfileEnv ng;
        // Starts from the opposite of the expected value, so a load that merely kept the old
        // direction, as the switches do for unknown texts, would fail.
        white.SetSortIsAscending(!c.expected);
        ng.SetSortIsAscending(!c.expected);
        std::string content = "[WhiteListUISettings]\r\n[NgWordListUISettings]\r\n";
        // Without a text the two sections stay in the file but hold no key, which is not the same
        // as a key with an empty value.
        if (c.ascending) {
            content = std::string("[WhiteListUISettings]\r\nSortIsAscending=") + c.ascending +
                      "\r\n[NgWordListUISettings]\r\nSortIsAscending=" + c.ascending + "\r\n";
        }
        Load(content, {&white, &ng});
        EXPECT_EQ(white.GetSortIsAscending(), c.expected) << (c.ascending ? c.ascending : "missing");
        EXPECT_EQ(ng.GetSortIsAscending(), c.expected) << (c.ascending ? c.ascending : "missing");
    }

    KestroWhiteListProfileEnv white;
    NgWordProfileEnv ng;
    OkWordProfileEnv ok;
    // A width of 0 or one that is no number reads as the default, so AddrTypeItemWidth becomes 84
    // and NoteItemWidth 150. OkWordItemWidth=9 stands in the NG section, where it must be ignored:
    // the NG width stays 123. The sort name is trimmed and matched in any case, giving column 2.
    Load("[WhiteListUISettings]\r\nAddrTypeItemWidth=0\r\nEmailAddrItemWidth=300\r\nNoteItemWidth=wide\r\n"
         "[NgWordListUISettings]\r\nNgWordItemWidth=123\r\nOkWordItemWidth=9\r\nCaseItemWidth=0\r\n"
         "[OkWordListUISettings]\r\nOkWordItemWidth=77\r\nSortItemName=  sortokwregex  \r\n",
         {&white, &ng, &ok});
    EXPECT_EQ(white.GetAddrTypeItemWidth(), 84);
    EXPECT_EQ(white.GetEmailAddrItemWidth(), 300);
    EXPECT_EQ(white.GetNoteItemWidth(), 150);
    EXPECT_EQ(ng.GetWordItemWidth(), 123);
    EXPECT_EQ(ng.GetCaseItemWidth(), 60);
    // The default name is not one of the SortNgw names that SetSortItem produces; it still maps to
    // column 0, as the next test shows.
    EXPECT_EQ(ng.GetSortItemName(), "WordType");
    EXPECT_EQ(ok.GetWordItemWidth(), 77);
    EXPECT_EQ(ok.GetSortItem(), 2);
}

// Tests both directions without a file: first from a name to a column, then from a column to the
// name that would be stored.
TEST(PageProfiles, SortItems) {
    struct Case {
        const char* name;
        int whiteList;
        int ngWords;
        int okWords;
    };
    // The lists do not share names: "sortngwword" is column 1 for the NG words but unknown, and so
    // column 0, for the other two. "Email" shows that the beginning of a name does not match.
    const Case cases[] = {
        {"AddrType", 0, 0, 0},      {"emailaddr", 1, 0, 0},   {"NOTE", 2, 0, 0},       {"WordType", 0, 0, 0},
        {"SortNgwType", 0, 0, 0},   {"sortngwword", 0, 1, 0}, {"SortNgwRegex", 0, 2, 0}, {"SortNgwCase", 0, 3, 0},
        {"SortOkwWord", 0, 0, 1},   {"SortOkwCase", 0, 0, 3}, {"", 0, 0, 0},           {"Email", 0, 0, 0},
    };
    for (const Case& c : cases) {
        KestroWhiteListProfileEnv white;
        NgWordProfileEnv ng;
        OkWordProfileEnv ok;
        white.SetSortItemName(c.name);
        ng.SetSortItemName(c.name);
        ok.SetSortItemName(c.name);
        EXPECT_EQ(white.GetSortItem(), c.whiteList) << c.name;
        EXPECT_EQ(ng.GetSortItem(), c.ngWords) << c.name;
        EXPECT_EQ(ok.GetSortItem(), c.okWords) << c.name;
    }

    // Entry i of each name array belongs to columns[i]. Column 3 exists for the word lists only,
    // so the white list falls back to its first column there; -1 does so for all three.
    const char* const whiteNames[] = {"AddrType", "EmailAddr", "Note", "AddrType", "AddrType"};
    const char* const ngNames[] = {"SortNgwType", "SortNgwWord", "SortNgwRegex", "SortNgwCase", "SortNgwType"};
    const char* const okNames[] = {"SortOkwType", "SortOkwWord", "SortOkwRegex", "SortOkwCase", "SortOkwType"};
    const int columns[] = {0, 1, 2, 3, -1};
    // The bound is the length of the four arrays above; a column added to them needs it raised
    // too.
    for (int i = 0; i < 5; ++i) {
        KestroWhiteListProfileEnv white;
        NgWordProfileEnv ng;
        OkWordProfileEnv ok;
        white.SetSortItem(columns[i]);
        ng.SetSortItem(columns[i]);
        ok.SetSortItem(columns[i]);
        EXPECT_EQ(white.GetSortItemName(), whiteNames[i]) << columns[i];
        EXPECT_EQ(ng.GetSortItemName(), ngNames[i]) << columns[i];
        EXPECT_EQ(ok.GetSortItemName(), okNames[i]) << columns[i];
    }
}

// Every object with values other than its defaults, saved and loaded again
// into fresh objects, and saved once more to the same bytes; keys the plug-in
// does not know stay in the file.
TEST_F(ProfilesTest, LoadSaveLoadRoundTripOfEveryObject) {
    KestroProfile kestro;
    ContextMenuProfile menu;
    ExecBsfilterScriptProfile script;
    NgWordProfile ng;
    OkWordProfile ok;
    KestroWhiteListProfileEnv whiteEnv;
    NgWordProfileEnv ngEnv;
    OkWordProfileEnv okEnv;
    // Holds pointers, so the objects must outlive it. ContextMenu is the first object here whose
    // section the file lacks, and its section is the first one appended.
    const ProfileList all = {&kestro, &menu, &script, &ng, &ok, &whiteEnv, &ngEnv, &okEnv};
    // LogLevel has to come from the file, since no save writes it; a level set on the object would
    // not reach the second load.
    Load("[Tolvane]\r\nUnknown=kept\r\nLogLevel=WARN\r\n[Elsewhere]\r\nA=1\r\n", all);

    kestro.SetProcessSpamMail(GoFolder);
    // In Shift_JIS the second byte of a two-byte character can equal a backslash. Code that took
    // that byte for a path separator or an escape would damage the folder name.
    kestro.SetSpamFolder("\\Box\\\x83\x5C\x83\x74\x83\x67\\");  // "ソフト": trail bytes "\" and "t"
    kestro.SetSpamHeaderFieldName("Spam-Flag");
    kestro.SetSpamHeaderFieldBody("yes");
    kestro.SetGoFolderSameRelativeFolderPath(true);
    kestro.SetSetReadToSpamMail(true);
    kestro.SetDontCheckDbOnStart(true);
    kestro.SetDisableBeforeMsgbox(true);
    kestro.SetDisableResultMsgbox(true);
    kestro.SetAddToAddrToWhiteListOnSend(true);
    kestro.SetDontRemoveSpamHeader(true);
    kestro.SetRemoveSpamFromWhiteList(true);
    kestro.SetUseUnsureBand(true);
    kestro.SetUnsureLowerBound(0.725);
    kestro.SetProcessUnsureMail(UnsureGoFolder);
    kestro.SetUnsureFolder("Main.mb\\Unsure\\");
    kestro.SetUnsureHeaderFieldBody("doubt");
    menu.SetContextMenuPosition(MenuPosition);
    menu.SetMenuPosition(-4);
    menu.SetUpperSeparator(false);
    menu.SetLowerSeparator(true);
    script.SetUseBsfilterScript(true);
    script.SetRubyModulePath("C:\\Ruby 3\\bin\\ruby.exe");
    ng.SetUsed(true);
    ok.SetUsed(true);
    // Columns are set as numbers but stored as names, so this also runs the conversion both ways.
    whiteEnv.SetSortItem(2);
    whiteEnv.SetSortIsAscending(false);
    whiteEnv.SetAddrTypeItemWidth(30);
    whiteEnv.SetEmailAddrItemWidth(400);
    // Unlike 0, which reads as the default width, -1 is kept.
    whiteEnv.SetNoteItemWidth(-1);
    ngEnv.SetSortItem(3);
    ngEnv.SetSortIsAscending(false);
    // The widths all differ from one another, so two keys mixed up in the load or the save would
    // show.
    ngEnv.SetWordTypeItemWidth(51);
    ngEnv.SetWordItemWidth(291);
    ngEnv.SetRegexItemWidth(61);
    ngEnv.SetCaseItemWidth(62);
    okEnv.SetSortItem(1);
    okEnv.SetWordTypeItemWidth(52);
    okEnv.SetWordItemWidth(292);
    okEnv.SetRegexItemWidth(63);
    okEnv.SetCaseItemWidth(64);
    Save(all);
    const std::string saved = File();
    // Position 0 means the section was filled in place: the keys already there keep their order
    // and the new ones follow them.
    EXPECT_EQ(saved.find("[Tolvane]\r\nUnknown=kept\r\nLogLevel=WARN\r\nProcessSpamMail=GoFolder\r\n"), 0u) << saved;
    EXPECT_NE(saved.find("[Elsewhere]\r\nA=1\r\n[ContextMenu]\r\n"), std::string::npos) << saved;

    // Fresh objects hold only defaults, so the values checked below must have come from the file.
    KestroProfile kestro2;
    ContextMenuProfile menu2;
    ExecBsfilterScriptProfile script2;
    NgWordProfile ng2;
    OkWordProfile ok2;
    KestroWhiteListProfileEnv whiteEnv2;
    NgWordProfileEnv ngEnv2;
    OkWordProfileEnv okEnv2;
    const ProfileList all2 = {&kestro2, &menu2, &script2, &ng2, &ok2, &whiteEnv2, &ngEnv2, &okEnv2};
    LoadProfiles(Path(), all2, context);
    EXPECT_EQ(kestro2.GetProcessSpamMail(), GoFolder);
    // Compared with the first object rather than a literal, so the two-byte characters must
    // survive byte for byte.
    EXPECT_EQ(kestro2.GetSpamFolder(), kestro.GetSpamFolder());
    EXPECT_EQ(kestro2.GetSpamHeaderFieldName(), "Spam-Flag");
    EXPECT_EQ(kestro2.GetSpamHeaderFieldBody(), "yes");
    EXPECT_TRUE(kestro2.GetGoFolderSameRelativeFolderPath());
    EXPECT_TRUE(kestro2.GetSetReadToSpamMail());
    EXPECT_TRUE(kestro2.GetDontCheckDbOnStart());
    EXPECT_TRUE(kestro2.GetDisableBeforeMsgbox());
    EXPECT_TRUE(kestro2.GetDisableResultMsgbox());
    EXPECT_TRUE(kestro2.GetAddToAddrToWhiteListOnSend());
    EXPECT_TRUE(kestro2.GetDontRemoveSpamHeader());
    EXPECT_TRUE(kestro2.GetRemoveSpamFromWhiteList());
    EXPECT_EQ(kestro2.GetLogLevel(), "WARN");
    EXPECT_TRUE(kestro2.GetUseUnsureBand());
    EXPECT_DOUBLE_EQ(kestro2.GetUnsureLowerBound(), 0.725);
    EXPECT_EQ(kestro2.GetProcessUnsureMail(), UnsureGoFolder);
    EXPECT_EQ(kestro2.GetUnsureFolder(), "Main.mb\\Unsure\\");
    EXPECT_EQ(kestro2.GetUnsureHeaderFieldBody(), "doubt");
    EXPECT_EQ(menu2.GetContextMenuPosition(), MenuPosition);
    EXPECT_EQ(menu2.GetMenuPosition(), -4);
    EXPECT_FALSE(menu2.GetUpperSeparator());
    EXPECT_TRUE(menu2.GetLowerSeparator());
    EXPECT_TRUE(script2.GetUseBsfilterScript());
    EXPECT_EQ(script2.GetRubyModulePath(), "C:\\Ruby 3\\bin\\ruby.exe");
    EXPECT_TRUE(ng2.IsUsed());
    EXPECT_TRUE(ok2.IsUsed());
    EXPECT_EQ(whiteEnv2.GetSortItem(), 2);
    EXPECT_FALSE(whiteEnv2.GetSortIsAscending());
    EXPECT_EQ(whiteEnv2.GetAddrTypeItemWidth(), 30);
    EXPECT_EQ(whiteEnv2.GetEmailAddrItemWidth(), 400);
    EXPECT_EQ(whiteEnv2.GetNoteItemWidth(), -1);
    EXPECT_EQ(ngEnv2.GetSortItem(), 3);
    EXPECT_FALSE(ngEnv2.GetSortIsAscending());
    EXPECT_EQ(ngEnv2.GetWordTypeItemWidth(), 51);
    EXPECT_EQ(ngEnv2.GetWordItemWidth(), 291);
    EXPECT_EQ(ngEnv2.GetRegexItemWidth(), 61);
    EXPECT_EQ(ngEnv2.GetCaseItemWidth(), 62);
    EXPECT_EQ(okEnv2.GetSortItemName(), "SortOkwWord");
    // The one direction that was not changed above, to show that an untouched value makes the trip
    // as well.
    EXPECT_TRUE(okEnv2.GetSortIsAscending());
    EXPECT_EQ(okEnv2.GetWordTypeItemWidth(), 52);
    EXPECT_EQ(okEnv2.GetWordItemWidth(), 292);
    EXPECT_EQ(okEnv2.GetRegexItemWidth(), 63);
    EXPECT_EQ(okEnv2.GetCaseItemWidth(), 64);

    // A second save must replace lines and not add to them: a key or section written twice would
    // change the bytes.
    Save(all2);
    EXPECT_EQ(File(), saved);
}

// A copy can be edited without holding up the live object, then assigned back; the lock stays with
// the object it was set on.
TEST(Profiles, CopiesCarryValuesNotLocks) {
    CriticalSection lock;
    KestroProfile live;
    live.SetLock(&lock);
    live.SetSpamFolder("\\Live\\");
    live.SetLogLevel("DEBUG");

    KestroProfile copy(live);
    EXPECT_EQ(copy.Lock(), nullptr);
    EXPECT_EQ(copy.GetSpamFolder(), "\\Live\\");
    EXPECT_EQ(copy.GetLogLevel(), "DEBUG");

    copy.SetSpamFolder("\\Edited\\");
    // Brings in the edited values but must keep the lock pointer. Taking over the copy's null
    // pointer would leave every later access to the live object unguarded.
    live = copy;
    EXPECT_EQ(live.Lock(), &lock);
    EXPECT_EQ(live.GetSpamFolder(), "\\Edited\\");

    // The same rule for a class with list columns, and below for a plain switch, as each type
    // could get its copying wrong on its own.
    NgWordProfileEnv liveEnv;
    liveEnv.SetLock(&lock);
    NgWordProfileEnv envCopy(liveEnv);
    EXPECT_EQ(envCopy.Lock(), nullptr);
    envCopy.SetCaseItemWidth(99);
    liveEnv = envCopy;
    EXPECT_EQ(liveEnv.Lock(), &lock);
    EXPECT_EQ(liveEnv.GetCaseItemWidth(), 99);

    OkWordProfile liveSwitch;
    liveSwitch.SetLock(&lock);
    OkWordProfile switchCopy(liveSwitch);
    EXPECT_EQ(switchCopy.Lock(), nullptr);
    switchCopy.SetUsed(true);
    liveSwitch = switchCopy;
    EXPECT_EQ(liveSwitch.Lock(), &lock);
    EXPECT_TRUE(liveSwitch.IsUsed());
}

/// The threads that have come to the access they try while the test holds
/// the lock: once all have, a missing lock cannot hide behind a thread that
/// has not started yet.
class Arrivals {
public:
    // Called just before the access, so it proves that the thread runs, not that the access has
    // begun; the tests sleep for a short while afterwards to cover that gap.
    void Arrive() {
        const std::lock_guard<std::mutex> guard(m_mutex);
        ++m_count;
        m_changed.notify_all();
    }

    /// True when `count` threads have arrived within ten seconds.
    bool WaitFor(std::size_t count) {
        // The condition is tested before waiting and after each wake-up, so arrivals that came
        // earlier count and a spurious wake-up does no harm. On a timeout the result is the
        // condition's last value.
        std::unique_lock<std::mutex> guard(m_mutex);
        return m_changed.wait_for(guard, std::chrono::seconds(10), [&] { return m_count >= count; });
    }

private:
    // Guards m_count; changing it under the mutex keeps a notification from slipping in between
    // the waiter's test and its sleep.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_count = 0;
};

/// After every thread has arrived, the time in which one that takes no lock
/// would certainly have finished its access.
constexpr std::chrono::milliseconds kUnlockedAccessWindow{50};

TEST(Profiles, AccessorsWaitForTheLock) {
    CriticalSection lock;
    ContextMenuProfile profile;
    profile.SetLock(&lock);
    std::atomic<bool> released{false};
    Arrivals arrivals;
    // Taken before the thread starts; otherwise the reader could get through first and the test
    // would fail without cause.
    std::unique_lock<CriticalSection> held(lock);
    std::thread reader([&] {
        arrivals.Arrive();
        profile.GetMenuPosition();
        EXPECT_TRUE(released.load()) << "the accessor ran while another thread held the lock";
    });
    // Not an ASSERT, which would return at once and destroy a thread that is still joinable,
    // ending the whole program.
    EXPECT_TRUE(arrivals.WaitFor(1)) << "the reader never started";
    std::this_thread::sleep_for(kUnlockedAccessWindow);
    // The lock is re-entrant: its holder may call accessors too.
    profile.SetMenuPosition(3);
    // Must come before the unlock: the other way round, the reader could finish its access and
    // still see false.
    released = true;
    held.unlock();
    reader.join();
    EXPECT_EQ(profile.GetMenuPosition(), 3);
}

// Every way into an object's values, the whole-struct ones and the copies
// included, waits while another thread holds the object's lock.
TEST(Profiles, EveryAccessWaitsForTheLock) {
    TempFolder folder;
    CriticalSection lock;
    KestroProfile live;
    live.SetLock(&lock);
    // Has no lock, so when it is assigned to the live object the wait can come only from the
    // target's side.
    const KestroProfile unlocked;
    // Has no lock either, so here the wait must come from the source. One thread alone writes to
    // it, which is why it needs none.
    KestroProfile target;
    ProfileContext context{folder.Core("missing.ini"), false};

    struct Access {
        const char* name;
        std::function<void()> run;
    };
    // The lambdas refer to the same live object and run in no fixed order once the lock is free,
    // so the test checks none of the resulting values.
    const Access accesses[] = {
        {"Get", [&] { live.Get(); }},
        {"Set", [&] { live.Set(KestroSettings()); }},
        {"SetDefaults", [&] { live.SetDefaults(); }},
        {"Exchange", [&] { live.Exchange(context, false); }},
        {"named getter", [&] { live.GetSpamHeaderFieldName(); }},
        {"named setter", [&] { live.SetSpamHeaderFieldBody("body"); }},
        {"copy of the live object", [&] { KestroProfile copy(live); }},
        {"assignment to the live object", [&] { live = unlocked; }},
        {"assignment from the live object", [&] { target = live; }},
    };
    // Derived from the table, so a new row gets its own thread and flag without further changes.
    constexpr std::size_t kCount = sizeof accesses / sizeof accesses[0];
    std::atomic<bool> done[kCount] = {};

    Arrivals arrivals;
    std::unique_lock<CriticalSection> held(lock);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < kCount; ++i) {
        // The index is captured by value because the loop changes it while threads are starting;
        // everything else is captured by reference and lives until the joins.
        threads.emplace_back([&, i] {
            arrivals.Arrive();
            accesses[i].run();
            done[i] = true;
        });
    }
    EXPECT_TRUE(arrivals.WaitFor(kCount)) << "not every thread started";
    std::this_thread::sleep_for(kUnlockedAccessWindow);
    // A flag is set only after its access has returned, so one that is true while the lock is
    // still held names an access that did not wait.
    for (std::size_t i = 0; i < kCount; ++i) {
        EXPECT_FALSE(done[i].load()) << accesses[i].name << " ran while another thread held the lock";
    }
    held.unlock();
    // The threads use locals of this test, so all must have ended before it returns.
    for (std::thread& thread : threads) thread.join();
    // Set, SetDefaults and the assignment from an object without a lock have all run by now, and
    // none may have replaced the pointer.
    EXPECT_EQ(live.Lock(), &lock);
}

}  // namespace
