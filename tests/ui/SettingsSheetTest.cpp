// The real settings sheet under Wine: opened on the test's thread as the host
// opens it, driven by messages from a driver thread (pages switched, controls
// set and clicked, OK and Cancel pressed, message boxes answered), and its
// controls and the files checked.

#include "ui/UiFixture.h"
#include "win32/WindowWatcher.h"

#include "AddressInfo.h"
#include "LoadMessage.h"
#include "Locks.h"
#include "Paths.h"
#include "config/Settings.h"
#include "host/HostInterface.h"
#include "platform/Programs.h"
#include "resources/ResourceIds.h"
#include "settings/win32/SettingsSheetWin32.h"
#include "support/GlobalScopes.h"
#include "support/TempFolder.h"
#include "ui/win32/Win32UserInterface.h"

#include <commctrl.h>
#include <prsht.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing_support::TempFolder;

// The values the tests expect on the pages and in the profiles. After Cancel or a refused OK the
// file is compared with this array byte for byte, so its CRLF ends and the order of its lines
// matter. DisableResultMsgbox and the keys of the unsure band are left out, and the tests expect
// both to show as off.
const char kSettingsFile[] =
    "[Tolvane]\r\nProcessSpamMail=GoFolder\r\nSpamFolder=a.mb\\Spam\\\r\nSpamHeaderFieldName=Judged\r\n"
    "SpamHeaderFieldBody=yes\r\nGoFolderSameRelativeFolderPath=True\r\nSetReadToSpamMail=True\r\n"
    "DisableBeforeMsgbox=True\r\nAddToAddrToWhiteListOnSend=True\r\nRemoveSpamFromWhiteList=True\r\n"
    "[ContextMenu]\r\nContextMenuPosition=MenuPosition\r\nMenuPosition=3\r\nUpperSeparator=False\r\n"
    "LowerSeparator=True\r\n[ExecBsfilterScript]\r\nUseBsfilterScript=False\r\nRubyModulePath=C:\\Ruby\\ruby.exe\r\n";

// The host's names, in memory the plug-in must give back through BKA_Free.
char* TOLVANE_HOST_CALL DisplayName(const char* folder) {
    // The keys are folder paths with their closing backslash, so "a.mb\Spam" without it would not
    // be found. "a.mb\" is the mailbox itself, the other two are folders in it.
    static const std::map<std::string, std::string> names = {
        {"a.mb\\", "Home"}, {"a.mb\\Spam\\", "Spam of Home"}, {"a.mb\\Other\\", "Other of Home"}};
    auto found = names.find(folder);
    // The caller owns the copy. _strdup takes it from the C heap, which is why FreeText can hand
    // it to std::free. A folder not in the table gives null rather than an empty string.
    return found == names.end() ? nullptr : _strdup(found->second.c_str());
}

// Must stay the counterpart of the allocation in DisplayName: another allocator on either side
// would corrupt the heap.
void TOLVANE_HOST_CALL FreeText(void* text) { std::free(text); }

/// The system's file associations, but the editor is never started: the command line is kept.
class RecordingPrograms : public platform::Programs {
public:
    // The lookup goes to the real implementation, so the editor named in the expected command line
    // is the one the system associates with the extension.
    std::string FindAssociatedProgram(const std::string& extension) override {
        return platform::detail::NativePrograms().FindAssociatedProgram(extension);
    }
    // Folder and command line are joined with a bar, so that one string comparison checks both.
    // Returning true lets the caller go on as if the program had started.
    bool StartProgram(const std::string& commandLine, const std::string& currentFolder) override {
        started.push_back(currentFolder + "|" + commandLine);
        return true;
    }
    // Filled while the sheet is open and read by the test after RunSheet has returned, so it needs
    // no lock.
    std::vector<std::string> started;
};

std::string ControlText(HWND page, int id) { return watch::WindowText(GetDlgItem(page, id)); }
// Sent to the control and answered on the sheet's thread, so the state returned already includes
// the effect of any message sent before it.
bool Checked(HWND page, int id) { return SendDlgItemMessageA(page, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }
bool Enabled(HWND page, int id) { return IsWindowEnabled(GetDlgItem(page, id)) != FALSE; }
// BM_CLICK makes the button notify its page as a user's click does, so the page's own enabling and
// disabling runs, which setting the check state alone would not cause. It toggles a check box, so
// the result depends on the state before. Being sent, it returns only when the page has handled
// the click; a click that opens a modal box would hold the driver here until that box is closed.
void Click(HWND page, int id) { SendDlgItemMessageA(page, id, BM_CLICK, 0, 0); }
bool Exists(const TempFolder& folder, const char* name) { return std::filesystem::exists(folder.Native() / name); }

// Asks the sheet rather than keeping handles, so it also tells which page the sheet itself has
// turned to, as after a refused OK.
HWND CurrentPage(HWND sheet) { return reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }

// The index counts tabs from 0: 0 is the operation page, 1 the other settings, 5 the
// acknowledgements. A property sheet by default creates a page when it is first shown, so a page's
// controls can be reached only after this. The page is in place when the call returns.
HWND ShowPage(HWND sheet, int index) {
    SendMessageA(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
    return CurrentPage(sheet);
}

class SettingsSheetTest : public uitest::UiFixture {
protected:
    // The base class comes first because LoadMessage needs the string table it sets up. The paths
    // and the host's functions are set before anything is loaded through them.
    void SetUp() override {
        UiFixture::SetUp();
        g_host.GetFolderDisplayName = DisplayName;
        g_host.Free = FreeText;
        g_host.MIMEHeader = nullptr;
        // The two folder variables end in a backslash, which folder.Core() does not supply; the
        // expected entry in programs.started is built from g_workFolder as it stands here.
        g_dataFolder = folder.Core() + "\\";
        g_workFolder = folder.Core() + "\\";
        g_iniFile = folder.Core("Tolvane.ini");
        g_envIniFile = folder.Core("TolvaneEnv.ini");
        g_whiteListFile = folder.Core("WhiteList.txt");
        g_ngWordListFile = folder.Core("NgWordList.txt");
        g_okWordListFile = folder.Core("OkWordList.txt");
        g_bsfilterConfig = folder.Core("bsfilter.conf");
        folder.Write("Tolvane.ini", kSettingsFile);
        // Loaded only after the file is written, so that the profiles hold the values of
        // kSettingsFile. TolvaneEnv.ini is not created here: a test takes its absence as the sign
        // that nothing has been written.
        LoadProfiles(g_iniFile, MainProfileList(), g_mainProfileContext);
        LoadProfiles(g_envIniFile, PageProfileList(), g_pageProfileContext);
        // Both lists are global to the program, so they are emptied before and after each test
        // lest addresses pass from one to the next.
        g_whiteList.Clear();
        g_pendingWhiteList.Clear();
        platform::detail::SetProgramsForTests(&programs);
        // The title carries the version and is what RunSheet looks for to find the sheet's window.
        caption = LoadMessage(IDS_SETTINGS_CAPTION, TOLVANE_VERSION);
    }

    // The pointer to the programs member is withdrawn first, because that member is destroyed with
    // the fixture.
    void TearDown() override {
        platform::detail::SetProgramsForTests(nullptr);
        g_whiteList.Clear();
        g_pendingWhiteList.Clear();
        UiFixture::TearDown();
    }

    /// Opens the sheet as the host does and runs `drive` on a driver thread
    /// with the sheet's window once it is up; whether it came up.
    bool RunSheet(const std::function<void(HWND sheet)>& drive) {
        // Written by the driver and read only after the join, so it needs no lock. The same holds
        // for what the drive functions store in the tests' own variables.
        bool found = false;
        // Started before the sheet is opened, because OnPlugInSetup does not return while the
        // sheet is up and nothing after it could drive the sheet.
        std::thread driver([&] {
            HWND sheet = watch::WaitForDialog(caption);
            found = sheet != nullptr;
            // If no window with the expected title comes up, whatever did open is dismissed;
            // otherwise OnPlugInSetup might never return and the join would not be reached.
            if (!found) return watch::DismissAllDialogs();
            drive(sheet);
            // A sheet the driver left open (a failed check) is closed, so
            // that the test's thread never waits for ever.
            for (int attempt = 0; attempt < 10 && IsWindow(sheet); ++attempt) {
                // After a drive that pressed OK or Cancel the first wait normally succeeds and
                // nothing is reported. Each wait that runs out adds a failure and dismisses what
                // is open, up to ten times, as a box left unanswered can keep the sheet from
                // closing.
                if (watch::WaitUntil("the settings sheet to close", [&] { return !IsWindow(sheet); }, 3000)) break;
                ADD_FAILURE() << "the sheet is still open";
                watch::DismissAllDialogs();
            }
        });
        // Runs on the test's thread, which also created m_hostWindow. The sheet's message loop
        // runs inside this call and answers the messages the driver sends.
        OnPlugInSetup(userInterface, m_hostWindow);
        driver.join();
        return found;
    }

    /// Answers the message box titled `title` with OK; its text, or "(none)".
    static std::string AnswerBox(const std::string& title) {
        // The page's boxes bear the page's own title, so callers pass the window text of the page
        // they expect to complain; a box from another page gives "(none)" and fails the
        // comparison.
        HWND box = watch::WaitForDialog(title);
        if (!box) return "(none)";
        const std::string text = watch::ReadMessageBox(box).text;
        watch::PressButton(box, IDOK);
        // The caller goes on to look at the sheet or to press its buttons, which must not happen
        // with the box still up. It also keeps a later search for the same title from finding this
        // box again.
        watch::WaitUntil("the message box to close", [&] { return !IsWindow(box); });
        return text;
    }

    // Posted, not sent: OK may put up a message box, and a sent message would not return until
    // that box was closed, while the driver is the one that has to close it.
    static void Press(HWND sheet, int button) { PostMessageA(sheet, PSM_PRESSBUTTON, button, 0); }

    TempFolder folder;
    ui::Win32UserInterface userInterface;
    RecordingPrograms programs;
    std::string caption;

private:
    // These members are built before SetUp changes g_host and the paths, and destroyed after
    // TearDown has run.
    testing_support::GlobalScope<HostInterface> m_host{g_host};
    testing_support::PathTableScope m_paths;
};

// The driver only collects what the pages show; the comparisons come after the sheet has closed.
// Cancel must leave the settings file and the profiles as they were, yet still write the pages'
// own settings to TolvaneEnv.ini.
TEST_F(SettingsSheetTest, PagesShowTheSettingsFileAndCancelWritesOnlyThePageSettings) {
    // Each flag starts at the opposite of the value expected of it, and the range at -1, so
    // something the driver never read fails its check instead of passing by chance.
    struct Seen {
        std::vector<std::string> tabs;
        std::string pageCaption, folder, name, body, configPath, note, position, rubyPath, credits;
        bool goFolder = false, folderEnabled = false, same = false, read = false, before = false, result = true;
        bool addOnSend = false, removeSpam = false, dontCheckDb = true, dontRemoveHeader = true;
        bool atPosition = false, positionEnabled = false, upper = true, lower = false, script = true;
        int spinLow = -1, spinHigh = -1;
        bool rubyEnabled = true, creditsReadOnly = false, centred = false;
    } seen;
    ASSERT_TRUE(RunSheet([&](HWND sheet) {
        HWND tabs = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
        for (int i = 0; i < TabCtrl_GetItemCount(tabs); ++i) {
            // Room for 63 bytes and the terminator; the longest title expected, seven double-byte
            // characters, takes 14. The sheet is in the same process, so it can write straight
            // into this buffer.
            char text[64] = {};
            TCITEMA item = {};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            SendMessageA(tabs, TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
            seen.tabs.push_back(text);
        }
        RECT host, window;
        GetWindowRect(m_hostWindow, &host);
        GetWindowRect(sheet, &window);
        // Left plus right is twice the centre, which avoids halves. A host from 100 to 740 gives
        // 840; a sheet 401 wide from 219 to 620 gives 839, a difference of 1 that no placing could
        // remove. The limit of 2 allows one pixel. Only the horizontal position is checked.
        seen.centred = std::abs((host.left + host.right) - (window.left + window.right)) <= 2;

        // No page has been chosen yet, so this is the page the sheet opens on; its caption is
        // compared with the first tab's title below.
        HWND page = CurrentPage(sheet);
        seen.pageCaption = watch::WindowText(page);
        seen.goFolder = Checked(page, IDC_OPERATION_SPAM_GO_FOLDER);
        // The box shows the host's name for the folder, not its path: "a.mb\Spam\" in the file
        // comes out as "Spam of Home" through DisplayName.
        seen.folder = ControlText(page, IDC_OPERATION_SPAM_FOLDER);
        seen.folderEnabled = Enabled(page, IDC_OPERATION_CHOOSE_SPAM_FOLDER) && Enabled(page, IDC_OPERATION_SPAM_FOLDER);
        seen.same = Checked(page, IDC_OPERATION_SAME_RELATIVE_FOLDER);
        seen.name = ControlText(page, IDC_OPERATION_SPAM_HEADER_NAME);
        seen.body = ControlText(page, IDC_OPERATION_SPAM_HEADER_BODY);
        seen.read = Checked(page, IDC_OPERATION_SET_READ_TO_SPAM);
        seen.before = Checked(page, IDC_OPERATION_DISABLE_BEFORE_MSGBOX);
        seen.result = Checked(page, IDC_OPERATION_DISABLE_RESULT_MSGBOX);
        seen.dontCheckDb = Checked(page, IDC_OPERATION_DONT_CHECK_DB_ON_START);
        seen.addOnSend = Checked(page, IDC_OPERATION_ADD_RECIPIENTS_ON_SEND);
        seen.dontRemoveHeader = Checked(page, IDC_OPERATION_DONT_REMOVE_SPAM_HEADER);
        seen.removeSpam = Checked(page, IDC_OPERATION_REMOVE_SPAM_FROM_WHITE_LIST);
        seen.configPath = ControlText(page, IDC_OPERATION_BSFILTER_CONFIG_PATH);
        seen.note = ControlText(page, IDC_OPERATION_BSFILTER_NOTE);
        watch::TakeScreenshot("settings-1-operation");
        // Leads to RecordingPrograms::StartProgram, so no editor opens; the recorded command line
        // is checked at the end.
        watch::PressButton(page, IDC_OPERATION_EDIT_BSFILTER_CONFIG);

        page = ShowPage(sheet, 1);
        seen.atPosition = Checked(page, IDC_OTHER_MENU_AT_POSITION);
        seen.position = ControlText(page, IDC_OTHER_MENU_POSITION);
        seen.positionEnabled = Enabled(page, IDC_OTHER_MENU_POSITION) && Enabled(page, IDC_OTHER_MENU_POSITION_SPIN);
        // The spin control writes both ends of its range through these pointers, which works
        // because driver and sheet share one process.
        SendDlgItemMessageA(page, IDC_OTHER_MENU_POSITION_SPIN, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&seen.spinLow),
                            reinterpret_cast<LPARAM>(&seen.spinHigh));
        seen.upper = Checked(page, IDC_OTHER_UPPER_SEPARATOR);
        seen.lower = Checked(page, IDC_OTHER_LOWER_SEPARATOR);
        seen.script = Checked(page, IDC_OTHER_USE_BSFILTER_SCRIPT);
        // Joined with "or", so that a single enabled control fails the check, just as the "and"
        // used for controls expected to be enabled lets a single disabled one fail it.
        seen.rubyEnabled = Enabled(page, IDC_OTHER_RUBY_PATH) || Enabled(page, IDC_OTHER_CHOOSE_RUBY);
        seen.rubyPath = ControlText(page, IDC_OTHER_RUBY_PATH);
        watch::TakeScreenshot("settings-2-other");

        page = ShowPage(sheet, 5);
        seen.credits = ControlText(page, IDC_ACKNOWLEDGEMENTS_TEXT);
        seen.creditsReadOnly = (GetWindowLongA(GetDlgItem(page, IDC_ACKNOWLEDGEMENTS_TEXT), GWL_STYLE) & ES_READONLY) != 0;
        watch::TakeScreenshot("settings-6-acknowledgements");

        // Edits that Cancel must throw away.
        page = ShowPage(sheet, 0);
        // Both edits differ from the file, GoFolder to no move and "yes" to "changed", so a page
        // that wrote through to the profiles before OK would be caught by the checks on
        // g_kestroProfile below.
        Click(page, IDC_OPERATION_SPAM_NO_MOVE);
        SetDlgItemTextA(page, IDC_OPERATION_SPAM_HEADER_BODY, "changed");
        Press(sheet, PSBTN_CANCEL);
    }));

    // "動作設定", "その他の設定", "ホワイトリスト", "OKワード", "NGワード", "謝辞" in code page 932.
    EXPECT_EQ(seen.tabs, (std::vector<std::string>{"\x93\xae\x8d\xec\x90\xdd\x92\xe8",
                                                   "\x82\xbb\x82\xcc\x91\xbc\x82\xcc\x90\xdd\x92\xe8",
                                                   "\x83\x7a\x83\x8f\x83\x43\x83\x67\x83\x8a\x83\x58\x83\x67",
                                                   "OK\x83\x8f\x81\x5b\x83\x68", "NG\x83\x8f\x81\x5b\x83\x68",
                                                   "\x8e\xd3\x8e\xab"}));
    // Other tests rely on this text of the page window as the title of the page's message boxes.
    EXPECT_EQ(seen.pageCaption, seen.tabs[0]);
    EXPECT_TRUE(seen.centred);
    EXPECT_TRUE(seen.goFolder);
    EXPECT_EQ(seen.folder, "Spam of Home");
    EXPECT_TRUE(seen.folderEnabled);
    EXPECT_TRUE(seen.same);
    EXPECT_EQ(seen.name, "Judged");
    EXPECT_EQ(seen.body, "yes");
    EXPECT_TRUE(seen.read && seen.before && seen.addOnSend && seen.removeSpam);
    EXPECT_FALSE(seen.result || seen.dontCheckDb || seen.dontRemoveHeader);
    EXPECT_EQ(seen.configPath, g_bsfilterConfig);
    EXPECT_EQ(seen.note, LoadMessage(IDS_OPERATION_BSFILTER_NOTE));
    EXPECT_TRUE(seen.atPosition);
    EXPECT_EQ(seen.position, "3");
    EXPECT_TRUE(seen.positionEnabled);
    EXPECT_EQ(seen.spinLow, 0) << "the arrows count up from the lowest position";
    EXPECT_EQ(seen.spinHigh, 999);
    EXPECT_FALSE(seen.upper);
    EXPECT_TRUE(seen.lower);
    EXPECT_FALSE(seen.script);
    // With UseBsfilterScript=False the path and its button are disabled, but the path from the
    // file is still shown.
    EXPECT_FALSE(seen.rubyEnabled);
    EXPECT_EQ(seen.rubyPath, "C:\\Ruby\\ruby.exe");
    EXPECT_EQ(seen.credits, LoadMessage(IDS_ACKNOWLEDGEMENTS));
    EXPECT_TRUE(seen.creditsReadOnly);
    // Exactly one start is expected: the work folder, the bar, then editor and configuration file
    // each in quotes, so that a path with spaces stays one argument.
    EXPECT_EQ(programs.started, (std::vector<std::string>{g_workFolder + "|\"notepad.exe\" \"" +
                                                               g_bsfilterConfig + "\""}));

    // Byte for byte, so even rewriting the same values in another order or layout would fail.
    EXPECT_EQ(folder.Read("Tolvane.ini"), kSettingsFile);
    EXPECT_EQ(g_kestroProfile.GetProcessSpamMail(), GoFolder);
    EXPECT_EQ(g_kestroProfile.GetSpamHeaderFieldBody(), "yes");
    // This file did not exist when the sheet opened, so Cancel itself must have led to its being
    // written.
    EXPECT_NE(folder.Read("TolvaneEnv.ini").find("[WhiteListUISettings]"), std::string::npos);
    EXPECT_EQ(folder.Read("WhiteList.txt"), "");
}

// Changes two pages and presses OK, then checks the profiles in memory and the file separately:
// the profiles are not loaded again in between, so the new values must have reached them directly.
TEST_F(SettingsSheetTest, OkStoresWhatThePagesShowAndTakesEffectAtOnce) {
    std::string trimmedBody, position;
    ASSERT_TRUE(RunSheet([&](HWND sheet) {
        HWND page = CurrentPage(sheet);
        Click(page, IDC_OPERATION_SPAM_ADD_HEADER);
        SetDlgItemTextA(page, IDC_OPERATION_SPAM_HEADER_NAME, "Spam");
        // The spaces must be cut off before storing: "  spam  " is expected as "spam" in both
        // profile and file.
        SetDlgItemTextA(page, IDC_OPERATION_SPAM_HEADER_BODY, "  spam  ");
        // Clicks toggle: the result box setting is missing from the file and goes from off to on,
        // while SetReadToSpamMail goes from True to False. That covers both directions.
        Click(page, IDC_OPERATION_DISABLE_RESULT_MSGBOX);
        Click(page, IDC_OPERATION_SET_READ_TO_SPAM);
        HWND other = ShowPage(sheet, 1);
        Click(other, IDC_OTHER_MENU_TOP);
        // An empty position is accepted while the top of the menu is chosen, and is stored as 0 in
        // place of the 3 from the file.
        SetDlgItemTextA(other, IDC_OTHER_MENU_POSITION, "");
        Click(other, IDC_OTHER_UPPER_SEPARATOR);
        Press(sheet, PSBTN_OK);
        // Waits for the sheet to be hidden, which is also true once it is destroyed; RunSheet then
        // waits for the window itself to go.
        watch::WaitUntil("the settings sheet to close", [&] { return !IsWindowVisible(sheet); });
    }));
    EXPECT_EQ(g_kestroProfile.GetProcessSpamMail(), AddHeader);
    EXPECT_EQ(g_kestroProfile.GetSpamHeaderFieldName(), "Spam");
    EXPECT_EQ(g_kestroProfile.GetSpamHeaderFieldBody(), "spam");
    EXPECT_TRUE(g_kestroProfile.GetDisableResultMsgbox());
    EXPECT_FALSE(g_kestroProfile.GetSetReadToSpamMail());
    EXPECT_EQ(g_contextMenuProfile.GetContextMenuPosition(), MenuTop);
    EXPECT_EQ(g_contextMenuProfile.GetMenuPosition(), 0);
    EXPECT_TRUE(g_contextMenuProfile.GetUpperSeparator());
    const std::string saved = folder.Read("Tolvane.ini");
    // Looked for one by one, because the saved file holds keys that kSettingsFile lacks, such as
    // DisableResultMsgbox, and cannot be compared as a whole.
    for (const char* line : {"ProcessSpamMail=AddHeader", "SpamHeaderFieldName=Spam", "SpamHeaderFieldBody=spam",
                             "DisableResultMsgbox=True", "SetReadToSpamMail=False", "ContextMenuPosition=MenuTop",
                             "UpperSeparator=True"}) {
        EXPECT_NE(saved.find(line), std::string::npos) << line;
    }
    // The driver never showed the white list or word pages, and none of these files existed
    // before: OK has to create them all the same.
    EXPECT_TRUE(Exists(folder, "WhiteList.txt"));
    EXPECT_TRUE(Exists(folder, "NgWordList.txt"));
    EXPECT_TRUE(Exists(folder, "OkWordList.txt"));
}

// The unsure band on the other-settings page: off at first with its
// controls disabled and bsfilter's cutoff beside the bound; turned on, a bound
// not below the cutoff is refused with the sheet kept open, and a sound one
// is stored with the header value of its own.
TEST_F(SettingsSheetTest, TheUnsureBandIsSetOnTheOtherSettingsPage) {
    // Must be in place before the sheet opens, since the page shows the cutoff that goes with this
    // configuration, here 0.9.
    folder.Write("bsfilter.conf", "method g\r\n");
    struct Seen {
        bool use = true, boundEnabled = true, folderEnabled = true, bodyEnabled = true;
        bool headerChosen = false, bodyEnabledOn = false, folderEnabledOn = true;
        std::string bound, cutoff, body, box;
        bool openAfterBox = false;
    } seen;
    ASSERT_TRUE(RunSheet([&](HWND sheet) {
        HWND other = ShowPage(sheet, 1);
        seen.use = Checked(other, IDC_UNSURE_USE);
        seen.boundEnabled = Enabled(other, IDC_UNSURE_LOWER_BOUND);
        // Either control being enabled makes this true, so the check below needs both to be off.
        seen.folderEnabled = Enabled(other, IDC_UNSURE_CHOOSE_FOLDER) || Enabled(other, IDC_UNSURE_FOLDER);
        seen.bodyEnabled = Enabled(other, IDC_UNSURE_HEADER_BODY);
        seen.bound = ControlText(other, IDC_UNSURE_LOWER_BOUND);
        seen.cutoff = ControlText(other, IDC_UNSURE_CUTOFF);
        seen.body = ControlText(other, IDC_UNSURE_HEADER_BODY);
        seen.headerChosen = Checked(other, IDC_UNSURE_ADD_HEADER);
        // The page has handled the click when this returns, so the enabled states can be read at
        // once.
        Click(other, IDC_UNSURE_USE);
        seen.bodyEnabledOn = Enabled(other, IDC_UNSURE_HEADER_BODY);
        // Expected to stay disabled even with the band on, because adding a header, not moving to
        // a folder, is the action chosen.
        seen.folderEnabledOn = Enabled(other, IDC_UNSURE_CHOOSE_FOLDER);
        // Equal to the cutoff, the edge of the rule: the bound has to be below it, so 0.9 against
        // 0.9 is refused and the later 0.6 accepted.
        SetDlgItemTextA(other, IDC_UNSURE_LOWER_BOUND, "0.9");
        SetDlgItemTextA(other, IDC_UNSURE_HEADER_BODY, " doubt ");
        watch::TakeScreenshot("settings-2-other-unsure");
        Press(sheet, PSBTN_OK);
        seen.box = AnswerBox(watch::WindowText(other));
        // Both parts are needed: the sheet has to stay open and still show the page whose value
        // was refused.
        seen.openAfterBox = IsWindowVisible(sheet) != FALSE && CurrentPage(sheet) == other;
        // Only the bound is corrected. The header value typed before the refusal must survive it,
        // and is expected to be stored as "doubt" without its spaces.
        SetDlgItemTextA(other, IDC_UNSURE_LOWER_BOUND, "0.6");
        Press(sheet, PSBTN_OK);
        watch::WaitUntil("the settings sheet to close", [&] { return !IsWindowVisible(sheet); });
    }));
    EXPECT_FALSE(seen.use);
    EXPECT_FALSE(seen.boundEnabled || seen.folderEnabled || seen.bodyEnabled) << "off, the band's controls rest";
    EXPECT_EQ(seen.bound, "0.5");
    EXPECT_EQ(seen.cutoff, LoadMessage(IDS_UNSURE_CUTOFF, "0.9"));
    EXPECT_EQ(seen.body, "unsure");
    EXPECT_TRUE(seen.headerChosen);
    EXPECT_TRUE(seen.bodyEnabledOn);
    EXPECT_FALSE(seen.folderEnabledOn);
    // The first argument is the bound as typed, the second the cutoff; here both happen to be 0.9.
    EXPECT_EQ(seen.box, LoadMessage(IDS_UNSURE_BOUND_ABOVE_CUTOFF, "0.9", "0.9"));
    EXPECT_TRUE(seen.openAfterBox);
    EXPECT_TRUE(g_kestroProfile.GetUseUnsureBand());
    EXPECT_DOUBLE_EQ(g_kestroProfile.GetUnsureLowerBound(), 0.6);
    EXPECT_EQ(g_kestroProfile.GetUnsureHeaderFieldBody(), "doubt");
    const std::string saved = folder.Read("Tolvane.ini");
    // The line ends are part of the search, so that a longer value such as 0.65 would not pass for
    // 0.6.
    for (const char* line : {"UseUnsureBand=True\r\n", "UnsureLowerBound=0.6\r\n", "ProcessUnsureMail=AddHeader\r\n",
                             "UnsureHeaderFieldBody=doubt\r\n"}) {
        EXPECT_NE(saved.find(line), std::string::npos) << line;
    }
}

TEST_F(SettingsSheetTest, TheFolderChooserTakesAFolderButNotAMailbox) {
    // The folders from the table in DisplayName are made on disk under g_dataFolder.
    std::filesystem::create_directories(folder.Native() / "a.mb" / "Spam");
    std::filesystem::create_directories(folder.Native() / "a.mb" / "Other");
    // Picks `path` in the chooser that button 1121 opens, and presses OK.
    const auto choose = [](HWND page, const std::vector<std::string>& path) {
        watch::PressButton(page, IDC_OPERATION_CHOOSE_SPAM_FOLDER);
        HWND chooser = nullptr;
        // The chooser is recognised by its tree control, not by a title, among all the dialogs
        // this program has open; the sheet and its pages have no such control.
        watch::WaitUntil("the folder chooser", [&] {
            for (HWND shown : watch::OwnDialogs()) {
                if (GetDlgItem(shown, IDC_FOLDER_CHOOSER_TREE)) chooser = shown;
            }
            return chooser != nullptr;
        });
        // Leaves without picking anything; the checks after the sheet has closed then fail as
        // well, and RunSheet sees to a sheet left open.
        if (!chooser) return ADD_FAILURE() << "the chooser did not come up";
        HWND tree = GetDlgItem(chooser, IDC_FOLDER_CHOOSER_TREE);
        EXPECT_NE(watch::PickTreeItem(tree, path), nullptr) << watch::TreeText(tree);
        watch::PressButton(chooser, IDOK);
        // The chooser has to be gone before the page's message box is looked for or the page's
        // text is read.
        watch::WaitUntil("the folder chooser to close", [&] { return !IsWindow(chooser); });
    };
    std::string mailboxBox, shownAfterMailbox, shown;
    ASSERT_TRUE(RunSheet([&](HWND sheet) {
        HWND page = CurrentPage(sheet);
        // "Home" alone is the mailbox. The chooser accepts it and closes; the refusal comes
        // afterwards in a box from the page, and the folder shown before must stay.
        choose(page, {"Home"});
        mailboxBox = AnswerBox(watch::WindowText(page));
        shownAfterMailbox = ControlText(page, IDC_OPERATION_SPAM_FOLDER);
        choose(page, {"Home", "Other"});
        // The chooser's window can be gone before the page has put the new name into its box, so
        // reading at once might still give the old one. The text kept after the refused mailbox
        // serves as the old value.
        watch::WaitUntil("the spam folder's new text", [&] { return ControlText(page, IDC_OPERATION_SPAM_FOLDER) != shownAfterMailbox; });
        shown = ControlText(page, IDC_OPERATION_SPAM_FOLDER);
        Press(sheet, PSBTN_OK);
        watch::WaitUntil("the settings sheet to close", [&] { return !IsWindowVisible(sheet); });
    }));
    EXPECT_EQ(mailboxBox, LoadMessage(IDS_OPERATION_CHOOSE_A_FOLDER));
    EXPECT_EQ(shownAfterMailbox, "Spam of Home");
    EXPECT_EQ(shown, "Other of Home");
    // The page shows the host's name, but the path with its closing backslash is what must be
    // stored.
    EXPECT_EQ(g_kestroProfile.GetSpamFolder(), "a.mb\\Other\\");
    EXPECT_NE(folder.Read("Tolvane.ini").find("SpamFolder=a.mb\\Other\\\r\n"), std::string::npos);
}

// Two pages hold a wrong value at the same time. The first OK must stop at the first page and,
// once that is corrected, the second OK at the other. Neither may store anything, not even from
// the page that has become valid.
TEST_F(SettingsSheetTest, InvalidValueKeepsTheSheetOpenOnItsPageAndWritesNothing) {
    struct Seen {
        std::string box;
        std::string underBox;  // the edit's text while the box is up
        bool open = false, onPage = false, written = true;
    } header, ruby;
    std::filesystem::create_directories(folder.Native() / "bin");
    // The file exists, though empty, so the refusal of this path cannot come from a missing file.
    folder.Write("bin/Ruby.exe", "");
    const std::string wrongRuby = folder.Core("bin\\Ruby.exe");
    ASSERT_TRUE(RunSheet([&](HWND sheet) {
        HWND page = CurrentPage(sheet);
        Click(page, IDC_OPERATION_SPAM_ADD_HEADER);
        // The hyphen makes the name invalid. The spaces around it should be gone by the time the
        // box is up, leaving "X-Spam".
        SetDlgItemTextA(page, IDC_OPERATION_SPAM_HEADER_NAME, "  X-Spam ");
        HWND other = ShowPage(sheet, 1);
        Click(other, IDC_OTHER_USE_BSFILTER_SCRIPT);
        SetDlgItemTextA(other, IDC_OTHER_RUBY_PATH, (" " + wrongRuby + "  ").c_str());
        // OK is pressed from the acknowledgements page, so finding the faulty page in front
        // afterwards shows that the sheet turned to it by itself.
        ShowPage(sheet, 5);

        // The box stands over the trimmed text, which is what was stored.
        Press(sheet, PSBTN_OK);
        // Only waits, so that the edit's text is read while the box is still up; AnswerBox then
        // finds the same box again and closes it.
        watch::WaitForDialog(watch::WindowText(page));
        header.underBox = ControlText(page, IDC_OPERATION_SPAM_HEADER_NAME);
        header.box = AnswerBox(watch::WindowText(page));
        header.open = IsWindowVisible(sheet) != FALSE;
        header.onPage = CurrentPage(sheet) == page;
        // Has to be looked at before the sheet closes, as Cancel writes this file too.
        header.written = Exists(folder, "TolvaneEnv.ini");

        SetDlgItemTextA(page, IDC_OPERATION_SPAM_HEADER_NAME, "Spam");
        Press(sheet, PSBTN_OK);
        watch::WaitForDialog(watch::WindowText(other));
        ruby.underBox = ControlText(other, IDC_OTHER_RUBY_PATH);
        ruby.box = AnswerBox(watch::WindowText(other));
        ruby.open = IsWindowVisible(sheet) != FALSE;
        ruby.onPage = CurrentPage(sheet) == other;
        ruby.written = Exists(folder, "TolvaneEnv.ini");
        Press(sheet, PSBTN_CANCEL);
    }));
    EXPECT_EQ(header.box, LoadMessage(IDS_OPERATION_HEADER_NAME_NOT_ALPHANUMERIC));
    EXPECT_EQ(header.underBox, "X-Spam");
    EXPECT_EQ(ruby.underBox, wrongRuby);
    EXPECT_TRUE(header.open && header.onPage);
    EXPECT_FALSE(header.written);
    EXPECT_EQ(ruby.box, LoadMessage(IDS_OTHER_RUBY_PATH_INVALID));
    EXPECT_TRUE(ruby.open && ruby.onPage);
    EXPECT_FALSE(ruby.written);
    EXPECT_EQ(folder.Read("Tolvane.ini"), kSettingsFile);
    // The first page passed its check at the second OK with adding a header chosen, so this shows
    // that its value was not stored ahead of the other page's refusal.
    EXPECT_EQ(g_kestroProfile.GetProcessSpamMail(), GoFolder);
}

// The settings file turns on AddToAddrToWhiteListOnSend, which is what this send relies on. Only
// the address in To is expected in the list, not the one in From, whichever button closes the
// sheet.
TEST_F(SettingsSheetTest, RecipientsOfASendWhileTheSheetIsOpenAreWhiteListedAfterOkAndCancel) {
    for (int button : {PSBTN_OK, PSBTN_CANCEL}) {
        SCOPED_TRACE(button);
        // The first round leaves the address in both the list and the file; without emptying them
        // the second round would pass even if Cancel lost it.
        g_whiteList.Clear();
        folder.Write("WhiteList.txt", "");
        ASSERT_TRUE(RunSheet([&](HWND sheet) {
            // Called on the driver thread while the sheet is up on the test's thread. The result
            // is checked only after the sheet has closed.
            WhiteListRecipients("From: me@home.test\r\nTo: Friend <friend@x.test>\r\n\r\nbody\r\n");
            Press(sheet, button);
        }));
        EXPECT_TRUE(g_whiteList.Contains("friend@x.test"));
        // One line for each address: the address, a tab, the display name and CRLF.
        EXPECT_EQ(folder.Read("WhiteList.txt"), "friend@x.test\tFriend\r\n");
    }
}

// A language resource library differs from the plug-in by its language tag:
// the plug-in's own dialogs, texts and version are Japanese.
TEST(PlugInResources, AreTaggedJapanese) {
    // The test program itself, which carries the plug-in's resources.
    HMODULE own = GetModuleHandleA(nullptr);
    const WORD japanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
    const WORD english = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
    // Strings are stored in blocks of 16 and a block's name is the string's number divided by 16,
    // plus 1: string 100 would be in block 7, which holds 96 to 111. So the string row checks the
    // whole block that contains the caption.
    const struct {
        LPCSTR type;
        LPCSTR name;
    } resources[] = {
        {MAKEINTRESOURCEA(5), MAKEINTRESOURCEA(IDD_OPERATION_PAGE)},
        {MAKEINTRESOURCEA(5), MAKEINTRESOURCEA(IDD_ACKNOWLEDGEMENTS_PAGE)},
        {MAKEINTRESOURCEA(5), MAKEINTRESOURCEA(IDD_PROGRESS)},
        {MAKEINTRESOURCEA(6), MAKEINTRESOURCEA(IDS_SETTINGS_CAPTION / 16 + 1)},
        {MAKEINTRESOURCEA(16), MAKEINTRESOURCEA(1)},
    };
    for (const auto& resource : resources) {
        // The name is a small number in the guise of a pointer, so it is traced as a number;
        // printed as a string it would be read from an invalid address.
        SCOPED_TRACE(reinterpret_cast<std::uintptr_t>(resource.name));
        EXPECT_NE(FindResourceExA(own, resource.type, resource.name, japanese), nullptr);
        // Finding the Japanese entry is not enough: an English one beside it would break the
        // distinction by language tag.
        EXPECT_EQ(FindResourceExA(own, resource.type, resource.name, english), nullptr);
    }
}

}  // namespace
