/*
 * Runs the installer's whole sequence against a scripted system and compares both the exit code
 * and the complete transcript, so the order of the steps is checked along with their texts. A
 * table case starts from a folder where the required files are in place, changes that state
 * through its own function, and then lets the run use up the scripted answers. Two further tests
 * build their own state for a double-byte folder and for the choice of language. The last one
 * calls the text helpers directly, with bytes that look like separators, bars or percent signs
 * inside a double-byte character.
 */
#include "ScriptedInstallerSystem.h"

#include "core/InstallerMain.h"
#include "core/InstallerText.h"

#include <gtest/gtest.h>

using installer::PathKind;

namespace {

// Must stay the folder part of the scripted system's default ownFileName,
// "C:\\Setup\\InstallTolvane.exe"; otherwise the files placed here would be reported missing.
const std::string Dir = "C:\\Setup";
const std::string Plugin = Dir + "\\Tolvane";
// Begins with the space that the transcript puts after "[name]"; the bars stand for the zeros of
// the filter the dialog received.
const std::string Filter = " All (*.*)|*.*||";

// The installer's folder with the four files it needs.
ScriptedInstallerSystem Prepared() {
    // The Tolvane folder and its two files are left out, so a case that adds nothing expects a
    // "mkdir" and a dialog for iconv.dll.
    ScriptedInstallerSystem system;
    for (const char* name : installer::RequiredFiles) system.paths[Dir + "\\" + name] = PathKind::File;
    return system;
}

// arrange is a plain function pointer, so its lambdas can't capture; they reach Dir and Plugin
// because those are at namespace scope.
struct Case {
    const char* name;
    void (*arrange)(ScriptedInstallerSystem&);
    int exitCode;
    std::vector<std::string> transcript;
};

// The question comes before the change of folder and before any check, so even the cases that fail
// at once begin with Question and Chdir.
const std::string Question = "question InstallTolvane: T101";
const std::string Chdir = "chdir " + Dir;
const std::string Mkdir = "mkdir " + Plugin;

// Built from the strings above, which must stay defined before it: globals of one source file are
// initialised in their order of definition.
const Case Cases[] = {
    {"script mode asks for iconv.dll and bsfilter and hands over TolvaneSc",
     [](ScriptedInstallerSystem& s) {
         // "No" selects script mode: the second file is then "bsfilter" without ".exe", and the
         // command line ends in TolvaneSc.
         s.modeAnswer = false;
         s.fileAnswers = {"D:\\dl\\iconv.dll", "D:\\dl\\bsfilter"};
     },
     0,
     {Question, Chdir, Mkdir, "dialog T104 iconv.dll [iconv.dll]" + Filter,
      "copy D:\\dl\\iconv.dll -> " + Plugin + "\\iconv.dll", "dialog T104 bsfilter [bsfilter]" + Filter,
      "copy D:\\dl\\bsfilter -> " + Plugin + "\\bsfilter", "start bkpiinst.exe TolvaneSc in " + Dir}},
    {"both files in place: no dialog, Tolvane handed over at once",
     [](ScriptedInstallerSystem& s) {
         s.paths[Plugin] = PathKind::Folder;
         s.paths[Plugin + "\\iconv.dll"] = PathKind::File;
         s.paths[Plugin + "\\bsfilter.exe"] = PathKind::File;
     },
     0, {Question, Chdir, "start bkpiinst.exe Tolvane in " + Dir}},
    {"a name in capitals is accepted and copied under the expected name",
     [](ScriptedInstallerSystem& s) {
         s.paths[Plugin] = PathKind::Folder;
         s.paths[Plugin + "\\bsfilter.exe"] = PathKind::File;
         // The comparison ignores case, but the copy's target takes its spelling from the expected
         // name, not from the chosen path.
         s.fileAnswers = {"D:\\dl\\ICONV.DLL"};
     },
     0,
     {Question, Chdir, "dialog T104 iconv.dll [iconv.dll]" + Filter,
      "copy D:\\dl\\ICONV.DLL -> " + Plugin + "\\iconv.dll", "start bkpiinst.exe Tolvane in " + Dir}},
    {"a wrongly named file is refused and the same prompt comes again",
     [](ScriptedInstallerSystem& s) {
         s.paths[Plugin] = PathKind::Folder;
         s.paths[Plugin + "\\iconv.dll"] = PathKind::File;
         // The first name only begins with the expected one, and the second has it as a folder
         // while the file itself is "bsfilter". Both are refused with T106, and only the third
         // answer is copied.
         s.fileAnswers = {"D:\\dl\\bsfilter.exe.bak", "D:\\bsfilter.exe\\bsfilter", "D:\\dl\\bsfilter.exe"};
     },
     0,
     {Question, Chdir, "dialog T104 bsfilter.exe [bsfilter.exe]" + Filter,
      "error InstallTolvane: T106 bsfilter.exe", "dialog T104 bsfilter.exe [bsfilter.exe]" + Filter,
      "error InstallTolvane: T106 bsfilter.exe", "dialog T104 bsfilter.exe [bsfilter.exe]" + Filter,
      "copy D:\\dl\\bsfilter.exe -> " + Plugin + "\\bsfilter.exe", "start bkpiinst.exe Tolvane in " + Dir}},
    {"a missing TolvaneSc.inf stops it after the mode question, whatever the answer",
     [](ScriptedInstallerSystem& s) { s.paths.erase(Dir + "\\TolvaneSc.inf"); }, 1,
     {Question, Chdir, "error InstallTolvane: T102 TolvaneSc.inf"}},
    {"a required name that is a folder counts as missing; the first missing one is named",
     [](ScriptedInstallerSystem& s) {
         // Overwrites the File entry from Prepared. With Tolvane.dll gone too, the single T102 for
         // Tolvane.inf shows that the check stops at the first failure.
         s.paths[Dir + "\\Tolvane.inf"] = PathKind::Folder;
         s.paths.erase(Dir + "\\Tolvane.dll");
     },
     1, {Question, Chdir, "error InstallTolvane: T102 Tolvane.inf"}},
    {"a file named Tolvane in the way of the folder",
     [](ScriptedInstallerSystem& s) { s.paths[Plugin] = PathKind::File; }, 1,
     {Question, Chdir, "error InstallTolvane: T103 Tolvane"}},
    {"a cancelled dialog ends it with the cancel message",
     [](ScriptedInstallerSystem& s) { s.fileAnswers = {""}; }, 1,
     {Question, Chdir, Mkdir, "dialog T104 iconv.dll [iconv.dll]" + Filter, "error InstallTolvane: T105 iconv.dll"}},
    {"a failed copy names the chosen file and the target, and ends",
     [](ScriptedInstallerSystem& s) {
         s.fileAnswers = {"D:\\dl\\iconv.dll"};
         // A failing copy leaves no "copy" line, so the transcript goes from the dialog straight
         // to T107, which is filled with source and target.
         s.copyFails = true;
     },
     1,
     {Question, Chdir, Mkdir, "dialog T104 iconv.dll [iconv.dll]" + Filter,
      "error InstallTolvane: T107 D:\\dl\\iconv.dll " + Plugin + "\\iconv.dll"}},
    {"a host installer that cannot start is reported with the command line",
     [](ScriptedInstallerSystem& s) {
         s.paths[Plugin] = PathKind::Folder;
         s.paths[Plugin + "\\iconv.dll"] = PathKind::File;
         s.paths[Plugin + "\\bsfilter.exe"] = PathKind::File;
         s.startFails = true;
     },
     1, {Question, Chdir, "error InstallTolvane: T108 bkpiinst.exe Tolvane"}},
    {"a target that is a folder is asked for, not taken as present",
     [](ScriptedInstallerSystem& s) {
         s.paths[Plugin] = PathKind::Folder;
         // Only PathKind::File counts as present. The cancelled dialog then ends the run before
         // anything is copied over the folder.
         s.paths[Plugin + "\\iconv.dll"] = PathKind::Folder;
         s.paths[Plugin + "\\bsfilter.exe"] = PathKind::File;
         s.fileAnswers = {""};
     },
     1, {Question, Chdir, "dialog T104 iconv.dll [iconv.dll]" + Filter, "error InstallTolvane: T105 iconv.dll"}},
};

TEST(InstallerMain, RunsTheStepsOfEachCase) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        // A fresh system for each case, since a run uses up fileAnswers and adds to paths and
        // transcript.
        ScriptedInstallerSystem system = Prepared();
        c.arrange(system);
        EXPECT_EQ(installer::InstallerMain(system), c.exitCode);
        EXPECT_EQ(system.transcript, c.transcript);
    }
}

// "表" is 0x95 0x5C: its trail byte is a backslash that must not cut the
// installer's folder, and the title is the file name without its extension.
TEST(InstallerMain, KeepsADoubleByteFolderWhole) {
    // The folder ends in the byte 0x5C, so the full path has two of them in a row: the first is a
    // trail byte, the second the real separator.
    const std::string dir = "C:\\\x95\x5C";
    ScriptedInstallerSystem system;
    // With two dots, only ".exe" is dropped and the title is "Setup.v2".
    system.ownFileName = dir + "\\Setup.v2.exe";
    for (const char* name : installer::RequiredFiles) system.paths[dir + "\\" + name] = PathKind::File;
    // The files are listed without an entry for their folder, so "mkdir" is still expected, but no
    // dialog.
    system.paths[dir + "\\Tolvane\\iconv.dll"] = PathKind::File;
    system.paths[dir + "\\Tolvane\\bsfilter.exe"] = PathKind::File;
    EXPECT_EQ(installer::InstallerMain(system), 0);
    EXPECT_EQ(system.transcript, (std::vector<std::string>{"question Setup.v2: T101", "chdir " + dir,
                                                           "mkdir " + dir + "\\Tolvane",
                                                           "start bkpiinst.exe Tolvane in " + dir}));
}

// Every user-interface language but Japanese gets the English texts, each
// message and the file dialog's filter alike; an unknown one the Japanese.
TEST(InstallerMain, SpeaksEnglishToEveryLanguageButJapanese) {
    struct {
        unsigned language;
        const char* text;  // the first digit of the texts' ids
        const char* filter;
    } languages[] = {
        {0x0411, "T1", " All (*.*)|*.*||"}, {0, "T1", " All (*.*)|*.*||"},
        {0x0409, "T2", " All files (*.*)|*.*||"}, {0x0809, "T2", " All files (*.*)|*.*||"},
        {0x0407, "T2", " All files (*.*)|*.*||"}, {0x040c, "T2", " All files (*.*)|*.*||"},
        {0x0804, "T2", " All files (*.*)|*.*||"},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.language);
        // Joined with the last two digits of an id: "T2" and "04" give T204.
        const std::string t = l.text;
        ScriptedInstallerSystem system = Prepared();
        system.language = l.language;
        // The first answer is wrong for iconv.dll and the second is right but its copy fails, so
        // one run shows the question, the prompt and two different errors in the chosen language.
        system.fileAnswers = {"D:\\dl\\bsfilter.exe", "D:\\dl\\iconv.dll"};
        system.copyFails = true;
        EXPECT_EQ(installer::InstallerMain(system), 1);
        EXPECT_EQ(system.transcript,
                  (std::vector<std::string>{"question InstallTolvane: " + t + "01", Chdir, Mkdir,
                                            "dialog " + t + "04 iconv.dll [iconv.dll]" + l.filter,
                                            "error InstallTolvane: " + t + "06 iconv.dll",
                                            "dialog " + t + "04 iconv.dll [iconv.dll]" + l.filter,
                                            "error InstallTolvane: " + t + "07 D:\\dl\\iconv.dll " + Plugin +
                                                "\\iconv.dll"}));
    }
}

TEST(InstallerText, ComparesAndCutsCharacterByCharacter) {
    // "\x95\x5C" "a" is written as two literals because a hex escape takes every hex digit that
    // follows, and "a" is one.
    struct {
        std::string a, b;
        bool equal;
    } names[] = {
        {"ICONV.DLL", "iconv.dll", true},
        {"BsFilter", "bsfilter", true},
        {"bsfilter", "bsfilter.exe", false},
        {"\x82\x60", "\x82\x81", false},  // full-width A and a: compared as they are
        {"\x95\x5C" "a", "\x95\x5C" "A", true},
        {"\x83\x5B", "\x83\x7B", false},  // trail bytes 0x5B and 0x7B are not letters to fold
    };
    for (const auto& n : names) EXPECT_EQ(installer::EqualsIgnoringCase(n.a, n.b), n.equal) << n.a << " / " << n.b;

    // The bytes are a, backslash, 0x95, 0x5C: the separator is at 1, while a search by bytes would
    // answer 3.
    EXPECT_EQ(installer::FindLastSeparator("a\\\x95\x5C"), 1u);
    EXPECT_EQ(installer::FindLastSeparator("\x95\x5C"), std::string::npos);
    // 0x7C is the bar's code, but here it is a trail byte and stays. The length 8 is given because
    // the expected text contains zeros.
    EXPECT_EQ(installer::FilterWithZeros("\x83\x7C|*.*||"), std::string("\x83\x7C\0*.*\0\0", 8));
    // "%%" becomes one percent sign, while the 0x25 after the lead byte 0x95 is left alone and
    // takes no argument.
    EXPECT_EQ(installer::FormatText("%s: 100%% \x95\x25s", "x"), "x: 100% \x95\x25s");
    EXPECT_EQ(installer::FormatText("%s -> %s", "a", "b"), "a -> b");
}

}  // namespace
