// The operation and other-settings pages' logic as functions of their
// controls' values, answered by the scripted user interface.

#include "LoadMessage.h"
#include "ResourceModule.h"
#include "host/HostInterface.h"
#include "platform/Module.h"
#include "resources/ResourceIds.h"
#include "settings/OperationPage.h"
#include "settings/OtherSettingsPage.h"
#include "settings/UnsureBandSettings.h"
#include "support/GlobalScopes.h"
#include "support/TempFolder.h"
#include "ui/ScriptedUserInterface.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

using testing_support::TempFolder;

// The host names mailbox "a.mb" and its folders "Spam" and "!Junk"; any
// other folder is unknown to it.
char* TOLVANE_HOST_CALL DisplayName(const char* folder) {
    // Static because the host's callback returns a plain pointer that must stay valid after the
    // call, and not const because that pointer is to writable characters. The keys end in a
    // backslash, the form in which the pages store a folder.
    static std::map<std::string, std::string> names = {
        {"a.mb\\", "Home"}, {"a.mb\\Spam\\", "Spam"}, {"a.mb\\!Junk\\", "Junk mail"}};
    // The match is exact, letter case and closing backslash included. An unknown folder gives
    // null, which is how the pages learn that the host no longer names it.
    auto found = names.find(folder);
    return found == names.end() ? nullptr : found->second.data();
}

// Gives each test a fresh working copy, a page state that points into it and a scripted user
// interface. Tests set values in the copy, fill controls from it, apply them through the page,
// then look at the copy and the boxes shown.
class PageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected texts come from LoadMessage, so the resource module has to be set before a
        // test body asks for one; the test program itself serves as that module.
        g_ownModule = g_resourceModule = platform::MainProgramModule();
        host.GetFolderDisplayName = DisplayName;
        copy.host = &host;
        copy.dataFolder = "C:\\Becky\\Data\\";
        copy.workFolder = "C:\\Becky\\Data\\Tolvane\\";
        copy.bsfilterConfig = "C:\\Becky\\Data\\Tolvane\\bsfilter.conf";
        // The page holds pointers, not copies: what a test changes in the working copy later is
        // what the next apply sees. Both targets are members of this fixture and live as long as
        // the page.
        page.copy = &copy;
        page.userInterface = &userInterface;
        page.caption = "Page";
    }

    /// The text of the one message box shown, or "" when none was.
    std::string OnlyBoxText() const {
        // Looks at every box since the fixture was made, so it serves only tests that show at most
        // one up to the point of the call.
        const auto& boxes = userInterface.MessageBoxes();
        if (boxes.empty()) return "";
        EXPECT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Page");
        return boxes[0].text;
    }

    HostInterface host;
    SettingsWorkingCopy copy;
    SettingsPageState page;
    ui::ScriptedUserInterface userInterface{{ui::Answer::Ok}};

private:
    // Being a member, it is constructed before SetUp sets the module globals and destroyed after
    // the test has ended.
    testing_support::ModuleScope m_modules;
};

// Only the chosen action's values are checked: "bad-name" passes with NoMove, and with GoFolder
// the empty folder is reported instead. For the header action the name comes before the body, so a
// name of 31 letters is reported although the body is empty too. Thirty bytes are still accepted,
// and a hyphen, a space or a byte outside ASCII is not alphanumeric.
TEST(OperationChecks, FirstFailingCheckInOrder) {
    const std::string thirty(30, 'a');
    struct Case {
        int action;
        std::string folder, name, body;
        unsigned id;
    } cases[] = {
        {GoTrash, "", "", "", 0},
        {NoMove, "", "bad-name", "", 0},
        {GoFolder, "", "bad-name", "", IDS_OPERATION_SPAM_FOLDER_EMPTY},
        {GoFolder, "a.mb\\Spam\\", "", "", 0},
        {AddHeader, "", "", "", IDS_OPERATION_HEADER_NAME_EMPTY},
        {AddHeader, "", "X-Spam", "spam", IDS_OPERATION_HEADER_NAME_NOT_ALPHANUMERIC},
        {AddHeader, "", "\x83\x58\x83\x70\x83\x80", "spam", IDS_OPERATION_HEADER_NAME_NOT_ALPHANUMERIC},
        {AddHeader, "", thirty, "spam", 0},
        {AddHeader, "", thirty + "b", "", IDS_OPERATION_HEADER_NAME_TOO_LONG},
        {AddHeader, "", "Tolvane", "", IDS_OPERATION_HEADER_BODY_EMPTY},
        {AddHeader, "", "Tolvane", "is spam", IDS_OPERATION_HEADER_BODY_NOT_ALPHANUMERIC},
        {AddHeader, "", "Tolvane", thirty + "1", IDS_OPERATION_HEADER_BODY_TOO_LONG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + "|" + c.body);
        const PageMessage message = CheckOperationValues(c.action, c.folder, c.name, c.body);
        EXPECT_EQ(message.id, c.id);
        // The argument is the limit to be put into the message text, so only the two "too long"
        // messages carry 30; the others, and a passed check with id 0, leave it at 0.
        const bool tooLong = c.id == IDS_OPERATION_HEADER_NAME_TOO_LONG || c.id == IDS_OPERATION_HEADER_BODY_TOO_LONG;
        EXPECT_EQ(message.argument, tooLong ? 30 : 0);
    }
}

TEST_F(PageTest, OperationPageForgetsAFolderTheHostNoLongerNames) {
    copy.kestroProfile.SetProcessSpamMail(GoFolder);
    copy.kestroProfile.SetSpamFolder("a.mb\\Gone\\");
    // Filling is not read-only: a stored folder that the host does not name is cleared in the
    // working copy as well as shown empty, while the action stays GoFolder.
    OperationControls controls = FillOperationControls(copy);
    EXPECT_EQ(controls.spamAction, GoFolder);
    EXPECT_EQ(controls.spamFolderDisplayName, "");
    EXPECT_EQ(copy.kestroProfile.GetSpamFolder(), "");
    EXPECT_EQ(controls.bsfilterConfigPath, copy.bsfilterConfig);
    EXPECT_EQ(controls.bsfilterNote, LoadMessage(IDS_OPERATION_BSFILTER_NOTE));

    // With the folder forgotten the action has no target, so applying the page is refused until a
    // folder is chosen again.
    EXPECT_FALSE(ApplyOperationPage(controls, page, nullptr));
    EXPECT_EQ(OnlyBoxText(), LoadMessage(IDS_OPERATION_SPAM_FOLDER_EMPTY));

    copy.kestroProfile.SetSpamFolder("a.mb\\Spam\\");
    // A stored action of 7 is none of the known ones and is shown as GoTrash. The folder's display
    // name is filled all the same, though that action does not use it.
    copy.kestroProfile.SetProcessSpamMail(7);
    controls = FillOperationControls(copy);
    EXPECT_EQ(controls.spamAction, GoTrash);
    EXPECT_EQ(controls.spamFolderDisplayName, "Spam");
}

TEST_F(PageTest, OperationApplyTrimsStoresEverythingAndReportsTheFirstFailure) {
    OperationControls controls = FillOperationControls(copy);
    controls.spamAction = AddHeader;
    // The name has spaces, a tab and a line end around it, and a hyphen that trimming cannot
    // remove. The trimmed text goes back into the controls, so the user sees what was checked.
    controls.headerName = " \tbad-name\r\n";
    controls.headerBody = "  spam  ";
    controls.setReadToSpam = controls.removeSpamFromWhiteList = controls.sameRelativeFolder = true;
    // The handle is an arbitrary non-null value, used only to see that the box gets the owner
    // passed in.
    EXPECT_FALSE(ApplyOperationPage(controls, page, reinterpret_cast<ui::WindowHandle>(0x10)));
    EXPECT_EQ(OnlyBoxText(), LoadMessage(IDS_OPERATION_HEADER_NAME_NOT_ALPHANUMERIC));
    EXPECT_EQ(userInterface.MessageBoxes()[0].icon, ui::Icon::Information);
    EXPECT_EQ(userInterface.MessageBoxes()[0].owner, reinterpret_cast<ui::WindowHandle>(0x10));
    EXPECT_EQ(controls.headerName, "bad-name");
    EXPECT_EQ(controls.headerBody, "spam");
    // A failed check does not hold back the storing: the working copy has all the values, the
    // refused name among them, even though apply returned false.
    const KestroSettings stored = copy.kestroProfile.Get();
    EXPECT_EQ(stored.processSpamMail, AddHeader);
    EXPECT_EQ(stored.spamHeaderFieldName, "bad-name");
    EXPECT_EQ(stored.spamHeaderFieldBody, "spam");
    EXPECT_TRUE(stored.setReadToSpamMail && stored.removeSpamFromWhiteList && stored.goFolderSameRelativeFolderPath);
    EXPECT_FALSE(stored.dontCheckDbOnStart);

    // Without the header action the name is not checked, but stored cut to 30 bytes.
    controls.spamAction = NoMove;
    // These are 41 bytes, the last a hyphen that the check would refuse. Cutting at 30 leaves only
    // the letters.
    controls.headerName = std::string(40, 'n') + "-";
    EXPECT_TRUE(ApplyOperationPage(controls, page, nullptr));
    EXPECT_EQ(copy.kestroProfile.GetSpamHeaderFieldName(), std::string(30, 'n'));
    EXPECT_EQ(copy.kestroProfile.GetProcessSpamMail(), NoMove);
}

// The data folder at the front is compared without regard to letter case and taken off, and a
// closing backslash is added: "c:\becky\DATA\a.mb\!Junk" becomes "a.mb\!Junk\". A path outside the
// data folder is refused first, then a mailbox with no folder below it, then a folder the host
// cannot name. Levels have to be counted by character, since a double-byte character may contain
// the backslash's byte.
TEST_F(PageTest, ChosenFolderMustBeAFolderInsideAMailboxThatTheHostNames) {
    struct Case {
        std::string chosen;
        unsigned id;
        std::string relative, display;
    } cases[] = {
        {"C:\\Becky\\Data\\a.mb\\Spam", 0, "a.mb\\Spam\\", "Spam"},
        {"c:\\becky\\DATA\\a.mb\\!Junk", 0, "a.mb\\!Junk\\", "Junk mail"},
        {"C:\\Becky\\Data\\a.mb", IDS_OPERATION_CHOOSE_A_FOLDER, "", ""},
        // The second byte of the double-byte character is 0x5C: still one folder level.
        {"C:\\Becky\\Data\\\x83\x5C.mb", IDS_OPERATION_CHOOSE_A_FOLDER, "", ""},
        {"C:\\Becky\\Data\\a.mb\\Gone", IDS_OPERATION_FOLDER_DISPLAY_NAME_UNAVAILABLE, "", ""},
        {"C:\\Other\\a.mb\\Spam", IDS_OPERATION_FOLDER_UNAVAILABLE, "", ""},
        {"", IDS_OPERATION_FOLDER_UNAVAILABLE, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        const SpamFolderChoice choice = ChooseSpamFolderFromPath(host, copy.dataFolder, c.chosen);
        EXPECT_EQ(choice.messageId, c.id);
        EXPECT_EQ(choice.relativePath, c.relative);
        // After a refusal the relative path must be empty, but nothing is required of the display
        // name, so it is compared only on success.
        if (c.id == 0) {
            EXPECT_EQ(choice.displayName, c.display);
        }
    }
}

// Programs as the edit button sees them: one association for every
// extension, and each start kept as a line, nothing started.
class RecordedPrograms : public platform::Programs {
public:
    explicit RecordedPrograms(std::string associated) : m_associated(std::move(associated)) {}
    std::string FindAssociatedProgram(const std::string&) override { return m_associated; }
    bool StartProgram(const std::string& commandLine, const std::string& currentFolder) override {
        // Brackets around both values make an empty one visible, and a single line lets a test
        // compare folder and command at once.
        started.push_back("start-program folder=[" + currentFolder + "] command=[" + commandLine + "]");
        return true;
    }
    std::vector<std::string> started;

private:
    std::string m_associated;
};

// The associated program is used only when Ctrl is held and one is found; otherwise the editor is
// Notepad, even if an association exists.
TEST_F(PageTest, EditorIsNotepadUnlessCtrlFindsTheTextProgram) {
    struct Case {
        bool ctrl;
        std::string associated, editor;
    } cases[] = {
        {false, "C:\\Editor\\edit.exe", "notepad.exe"},
        {true, "C:\\Editor\\edit.exe", "C:\\Editor\\edit.exe"},
        {true, "", "notepad.exe"},
    };
    for (const Case& c : cases) {
        RecordedPrograms programs(c.associated);
        EditBsfilterConfig(copy, c.ctrl, programs);
        // Stops the test before back() is called on an empty list, which would be undefined.
        ASSERT_FALSE(programs.started.empty());
        // Program and file are quoted separately so that a space in either path does not split it,
        // and the work folder is the current folder of the started editor.
        EXPECT_EQ(programs.started.back(), "start-program folder=[" + copy.workFolder + "] command=[\"" +
                                               c.editor + "\" \"" + copy.bsfilterConfig + "\"]");
    }
}

// Reads an optional sign and the digits after it, and stops at the first other character: "4abc"
// gives 4. Text without digits at the front gives 0, as does " 5", because spaces are not skipped.
// Values beyond the range of int stop at its ends instead of wrapping.
TEST(MenuPositionText, LeadingNumber) {
    const std::pair<std::string, int> cases[] = {
        {"12", 12}, {"-3", -3}, {"+7", 7},   {"4abc", 4}, {"abc", 0},
        {"", 0},    {"-", 0},   {" 5", 0},   {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1},
    };
    for (const auto& [text, number] : cases) EXPECT_EQ(ParseLeadingNumber(text), number) << text;
}

TEST_F(PageTest, OtherSettingsApplyStoresTrimmedValuesAndChecksTheRubyPathInScriptModeOnly) {
    TempFolder files;
    std::filesystem::create_directories(files.Native() / "bin");
    // A folder that bears the interpreter's name: the path exists but is not a file, so it must be
    // refused.
    std::filesystem::create_directories(files.Native() / "dir" / "ruby.exe");
    files.Write("bin/ruby.exe", "");
    // Where the file system ignores case this is the file just written; elsewhere it is a second
    // one. Either way the path exists, so its refusal below comes from the capital letter in the
    // name.
    files.Write("bin/Ruby.exe", "");
    struct Case {
        bool script;
        std::string path;
        unsigned id;
    } cases[] = {
        {true, files.Core("bin\\ruby.exe"), 0},
        {true, "  " + files.Core("bin\\ruby.exe") + "\t", 0},
        {true, "", IDS_OTHER_RUBY_PATH_EMPTY},
        {true, files.Core("bin\\Ruby.exe"), IDS_OTHER_RUBY_PATH_INVALID},
        {true, files.Core("dir\\ruby.exe"), IDS_OTHER_RUBY_PATH_INVALID},
        {true, files.Core("none\\ruby.exe"), IDS_OTHER_RUBY_PATH_INVALID},
        {false, " wrong ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ui::ScriptedUserInterface scripted;
        // A new interface for each case lets the box count start at zero. It lives for one pass of
        // the loop only, so the page has to be pointed at the new one each time.
        page.userInterface = &scripted;
        OtherSettingsControls controls = FillOtherSettingsControls(copy);
        controls.menuPlacement = MenuTop;
        // Nothing is left of this after trimming, and an empty position counts as 0, both in the
        // control and in the stored setting.
        controls.menuPosition = " \t";
        controls.useBsfilterScript = c.script;
        controls.rubyPath = c.path;
        EXPECT_EQ(ApplyOtherSettingsPage(controls, page, nullptr), c.id == 0);
        EXPECT_EQ(scripted.MessageBoxes().size(), c.id == 0 ? 0u : 1u);
        if (c.id != 0) {
            EXPECT_EQ(scripted.MessageBoxes()[0].text, LoadMessage(c.id));
        }
        EXPECT_EQ(controls.menuPosition, "0");
        // Holds for refused paths too: the trimmed text is stored and shown whatever the check
        // says. In the last case " wrong " passes because script mode is off.
        EXPECT_EQ(controls.rubyPath, copy.execBsfilterScriptProfile.GetRubyModulePath());
        EXPECT_EQ(copy.execBsfilterScriptProfile.GetUseBsfilterScript(), c.script);
        EXPECT_EQ(copy.contextMenuProfile.GetContextMenuPosition(), MenuTop);
        EXPECT_EQ(copy.contextMenuProfile.GetMenuPosition(), 0);
    }
}

TEST_F(PageTest, RubyChooserAsksForAnExistingExeAndFillsOnlyTheEdit) {
    // The first dialog returns a path, and the second returns nothing, as when the user cancels.
    userInterface.SetFileAnswers({std::string("C:\\Ruby\\bin\\ruby.exe"), std::nullopt});
    OtherSettingsControls controls = FillOtherSettingsControls(copy);
    ChooseRubyInterpreter(userInterface, controls, nullptr);
    EXPECT_EQ(controls.rubyPath, "C:\\Ruby\\bin\\ruby.exe");
    // Choosing changes the control only; the working copy keeps its empty path until the page is
    // applied.
    EXPECT_EQ(copy.execBsfilterScriptProfile.GetRubyModulePath(), "");
    ChooseRubyInterpreter(userInterface, controls, nullptr);
    EXPECT_EQ(controls.rubyPath, "C:\\Ruby\\bin\\ruby.exe");
    // The cancelled dialog is recorded as well, hence two entries.
    ASSERT_EQ(userInterface.Transcript().size(), 2u);
    EXPECT_NE(userInterface.Transcript()[0].find("name=[ruby.exe] options=0x27"), std::string::npos)
        << userInterface.Transcript()[0];
}

// The unsure band's part of the other-settings page: its values are stored
// whatever the checks give (a bound that reads as none keeps the stored one),
// and with the band on the first failing check is shown.
TEST_F(PageTest, UnsureBandApplyStoresTheValuesAndChecksThemWhenOn) {
    struct Case {
        const char* name;
        UnsureBandControls controls;
        const char* folder;
        std::string message;
        // 0.5 is the default and stays when the text is no number or is out of range, as with
        // "half" and "1". "0.95" is a valid bound, so it is stored although the comparison with
        // the cutoff then refuses it.
        double storedBound;
    };
    // The comparison with the spam header's value ignores letter case, so "SPAM" collides with the
    // default "spam".
    const std::string sameAsSpam = LoadMessage(IDS_UNSURE_BODY_SAME, "spam");
    // The cutoff for this fixture's configuration is 0.95, and the bound must lie below it: an
    // equal one is refused, with both numbers in the message.
    const Case cases[] = {
        {"off, nothing checked", {false, "x", UnsureAddHeader, "", "", ""}, "", "", 0.5},
        {"on, a sound bound and value", {true, " 0.6 ", UnsureAddHeader, "", " doubt ", ""}, "", "", 0.6},
        {"a bound of 1", {true, "1", UnsureAddHeader, "", "doubt", ""}, "", LoadMessage(IDS_UNSURE_BOUND_INVALID), 0.5},
        {"a bound that is no number", {true, "half", UnsureAddHeader, "", "doubt", ""}, "",
         LoadMessage(IDS_UNSURE_BOUND_INVALID), 0.5},
        {"a bound at the cutoff", {true, "0.95", UnsureAddHeader, "", "doubt", ""}, "",
         LoadMessage(IDS_UNSURE_BOUND_ABOVE_CUTOFF, "0.95", "0.95"), 0.95},
        {"no folder chosen", {true, "0.5", UnsureGoFolder, "", "", ""}, "", LoadMessage(IDS_UNSURE_FOLDER_EMPTY), 0.5},
        {"a folder chosen", {true, "0.5", UnsureGoFolder, "Spam", "", ""}, "a.mb\\Spam\\", "", 0.5},
        {"an empty value", {true, "0.5", UnsureAddHeader, "", "", ""}, "", LoadMessage(IDS_UNSURE_BODY_EMPTY), 0.5},
        {"a value with a hyphen", {true, "0.5", UnsureAddHeader, "", "not-sure", ""}, "",
         LoadMessage(IDS_OPERATION_HEADER_BODY_NOT_ALPHANUMERIC), 0.5},
        {"a value of 31 letters", {true, "0.5", UnsureAddHeader, "", std::string(31, 'u'), ""}, "",
         LoadMessage(IDS_OPERATION_HEADER_BODY_TOO_LONG, 30), 0.5},
        {"the spam value in other letters", {true, "0.5", UnsureAddHeader, "", "SPAM", ""}, "", sameAsSpam, 0.5},
    };
    for (const Case& c : cases) {
        // All cases share one interface, so a box belongs to this case only if the count grew
        // during the call.
        const std::size_t boxes = userInterface.MessageBoxes().size();
        // Puts the bound back to 0.5; otherwise the 0.6 or 0.95 stored by an earlier case would
        // show up in later ones.
        copy.kestroProfile.SetDefaults();
        copy.kestroProfile.SetUnsureFolder(c.folder);
        UnsureBandControls controls = c.controls;
        EXPECT_EQ(ApplyUnsureBand(controls, page, nullptr), c.message.empty()) << c.name;
        const auto& shown = userInterface.MessageBoxes();
        EXPECT_EQ(shown.size() > boxes ? shown.back().text : "", c.message) << c.name;
        EXPECT_EQ(copy.kestroProfile.GetUseUnsureBand(), c.controls.use) << c.name;
        EXPECT_DOUBLE_EQ(copy.kestroProfile.GetUnsureLowerBound(), c.storedBound) << c.name;
        EXPECT_EQ(copy.kestroProfile.GetProcessUnsureMail(), c.controls.process) << c.name;
    }
    // The value is stored trimmed and cut as the spam header's is.
    EXPECT_EQ(copy.kestroProfile.GetUnsureHeaderFieldBody(), "SPAM");
}

TEST_F(PageTest, UnsureBandOpensWithTheCutoffAndForgetsAFolderTheHostNoLongerNames) {
    TempFolder folder;
    // A real file is needed because the cutoff shown depends on the configured method: with "g" it
    // is 0.9, not the 0.95 seen in the test above.
    folder.Write("bsfilter.conf", "method g\r\n");
    copy.bsfilterConfig = folder.Core("bsfilter.conf");
    copy.kestroProfile.SetUnsureFolder("a.mb\\Gone\\");
    // As on the operation page, filling clears a folder the host does not name from the working
    // copy too.
    const UnsureBandControls controls = FillUnsureBandControls(copy);
    EXPECT_EQ(controls.cutoffNote, LoadMessage(IDS_UNSURE_CUTOFF, "0.9"));
    EXPECT_EQ(controls.lowerBound, "0.5");
    EXPECT_EQ(controls.folderDisplayName, "");
    EXPECT_EQ(copy.kestroProfile.GetUnsureFolder(), "");
    EXPECT_FALSE(UnsureFolderControlsEnabled(controls)) << "the band is off by default";
}

}  // namespace
