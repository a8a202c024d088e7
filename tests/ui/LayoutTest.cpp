// Every window of the plug-in whole, in its Japanese resources and in the
// English library, on the Windows user-interface language this process runs
// with: each page of the settings sheet, the folder chooser, the progress
// dialog and the one-message report, opened as the plug-in opens them,
// checked by the layout check (controls inside their dialog with a margin,
// texts neither cut nor broken inside a word, list columns wide enough) and
// photographed as layout-WINDOWS-RESOURCES-DIALOG.png. Every dialog template
// of both modules is also made on its own and checked, so that a new dialog
// or control is held to the same rules; and the check itself is shown to find
// a control past an edge, a cut text and a line broken inside a word.

#include "ui/UiFixture.h"
#include "win32/LayoutCheck.h"
#include "win32/WindowWatcher.h"

#include "AddressInfo.h"
#include "LoadMessage.h"
#include "Locks.h"
#include "Paths.h"
#include "ResourceModule.h"
#include "commands/BatchRunner.h"
#include "config/Settings.h"
#include "folderchooser/FolderChooser.h"
#include "host/HostInterface.h"
#include "lists/WhiteList.h"
#include "lists/WordList.h"
#include "resources/ResourceIds.h"
#include "settings/SettingsSheet.h"
#include "support/SettingsFiles.h"
#include "support/TempFolder.h"
#include "ui/DialogTemplateFont.h"
#include "ui/win32/Win32UserInterface.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <prsht.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing_support::TempFolder;

using uitest::EnglishLibraryPath;

std::string WindowsLanguage() { return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? "ja" : "en"; }

// A shown dialog of this process that has a control `id`, waited for.
HWND DialogWith(int id) {
    HWND found = nullptr;
    watch::WaitUntil("a dialog with the control asked for", [&] {
        for (HWND dialog : watch::OwnDialogs()) {
            if (GetDlgItem(dialog, id)) found = dialog;
        }
        return found != nullptr;
    });
    return found;
}

std::string Faults(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& fault : faults) all += "\n  " + fault;
    return all;
}

class LayoutTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        m_english = LoadLibraryA(EnglishLibraryPath().c_str());
        ASSERT_NE(m_english, nullptr) << EnglishLibraryPath();
        testing_support::UseSettingsFilesIn(m_folder);
        for (KestroProfileBase* profile : MainProfileList()) profile->SetDefaults();
        for (KestroProfileBase* profile : PageProfileList()) profile->SetDefaults();
        g_bsfilterConfig = m_folder.Core("bsfilter.conf");
        g_settingsLock.emplace();
        // A row of each kind, in the lists' longest texts.
        g_whiteList.AddOrUpdate("someone@example.test", "a colleague");
        g_whiteList.AddOrUpdate("example.test", "");
        for (auto* list : {&g_ngWordList, &g_okWordList}) {
            list->AddOrUpdate("winner", WordTargetFromname, true, true);
            list->AddOrUpdate("offer", WordTargetSubject, false, false);
        }
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);
    }

    void TearDown() override {
        g_whiteList.Clear();
        g_pendingWhiteList.Clear();
        g_ngWordList.Clear();
        g_okWordList.Clear();
        g_settingsLock.reset();
        UiFixture::TearDown();
        if (m_english) FreeLibrary(m_english);
    }

    struct Resources {
        const char* name;
        HMODULE module;
    };
    std::vector<Resources> BothResources() const {
        return {{"ja", static_cast<HMODULE>(g_ownModule)}, {"en", m_english}};
    }

    /// Checks the dialog as shown and photographs it; the host's window steps
    /// aside, as Wine without a window manager keeps it above the dialog.
    void CheckAndPhotograph(HWND dialog, const std::string& resources, const std::string& name) {
        const std::vector<std::string> faults = watch::LayoutFaults(dialog);
        if (!faults.empty()) ADD_FAILURE() << resources << " " << name << ":" << Faults(faults);
        ShowWindow(m_hostWindow, SW_HIDE);
        EXPECT_TRUE(watch::TakeScreenshot("layout-" + WindowsLanguage() + "-" + resources + "-" + name));
        ShowWindow(m_hostWindow, SW_SHOW);
    }

    HMODULE m_english = nullptr;
    TempFolder m_folder;
    ui::Win32UserInterface m_userInterface;

private:
    testing_support::PathTableScope m_paths;
};

TEST_F(LayoutTest, EveryPageOfTheSheetIsWhole) {
    const char* const kPages[] = {"1-operation", "2-other", "3-white-list", "4-ok-words", "5-ng-words",
                                  "6-acknowledgements"};
    for (const Resources& resources : BothResources()) {
        SCOPED_TRACE(resources.name);
        g_resourceModule = resources.module;
        const std::string caption = LoadMessage(IDS_SETTINGS_CAPTION, TOLVANE_VERSION);
        std::thread driver([&] {
            HWND sheet = watch::WaitForDialog(caption);
            if (!sheet) {
                ADD_FAILURE() << "no settings sheet";
                return watch::DismissAllDialogs();
            }
            for (int page = 0; page < 6; ++page) {
                SendMessageA(sheet, PSM_SETCURSEL, static_cast<WPARAM>(page), 0);
                CheckAndPhotograph(sheet, resources.name, std::string("sheet-") + kPages[page]);
            }
            PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
            if (!watch::WaitUntil("the settings sheet to close", [&] { return !IsWindow(sheet); })) {
                watch::DismissAllDialogs();
            }
        });
        OnPlugInSetup(m_userInterface, m_hostWindow);
        driver.join();
    }
}

TEST_F(LayoutTest, TheFolderChooserTheProgressDialogAndTheReportAreWhole) {
    const std::string root = m_folder.Core("data");
    CreateDirectoryA(root.c_str(), nullptr);
    CreateDirectoryA((root + "\\Main.mb").c_str(), nullptr);
    for (const Resources& resources : BothResources()) {
        SCOPED_TRACE(resources.name);
        g_resourceModule = resources.module;

        // The chooser with the operation page's prompt, the longest it shows.
        std::thread chooser([&] {
            HWND dialog = DialogWith(IDC_FOLDER_CHOOSER_TREE);
            if (!dialog) {
                ADD_FAILURE() << "no folder chooser";
                return watch::DismissAllDialogs();
            }
            CheckAndPhotograph(dialog, resources.name, "folder-chooser");
            watch::PressButton(dialog, IDCANCEL);
        });
        std::string selected;
        RunFolderChooser(m_userInterface, g_host, root + "\\", "", m_hostWindow,
                         LoadMessage(IDS_OPERATION_SPAM_FOLDER_PROMPT), selected);
        chooser.join();

        // The progress dialog with the longest of its texts.
        const std::string progressCaption = LoadMessage(IDS_REMOVE_SENDER_DOMAIN_FROM_WHITE_LIST_CAPTION);
        {
            auto progress = m_userInterface.OpenProgressDialog(m_hostWindow, progressCaption, 0,
                                                               commands::ProgressText(0, 10000));
            ASSERT_NE(progress, nullptr);
            progress->Show(commands::ProgressPercentage(8888, 10000), commands::ProgressText(8888, 10000));
            HWND dialog = watch::WaitForDialog(progressCaption);
            ASSERT_NE(dialog, nullptr);
            watch::WaitUntil("the progress text", [&] {
                return watch::WindowText(GetDlgItem(dialog, IDC_PROGRESS_TEXT)) == commands::ProgressText(8888, 10000);
            });
            CheckAndPhotograph(dialog, resources.name, "progress");
        }

        const std::string reportCaption = LoadMessage(IDS_JUDGE_ONE_MAIL_RESULT_CAPTION);
        std::thread report([&] {
            HWND dialog = watch::WaitForDialog(reportCaption);
            if (!dialog) {
                ADD_FAILURE() << "no report";
                return watch::DismissAllDialogs();
            }
            CheckAndPhotograph(dialog, resources.name, "verdict-report");
            watch::PressButton(dialog, IDOK);
        });
        m_userInterface.ShowTextReport(m_hostWindow, LoadMessage(IDS_JUDGE_ONE_MAIL_SPAM), reportCaption);
        report.join();
    }
    RemoveDirectoryA((root + "\\Main.mb").c_str());
    RemoveDirectoryA(root.c_str());
}

// Each template of a module made on its own, with the texts it carries: a
// page without its caption, as the sheet shows it, as the child of the
// host's window; any other dialog as it is.
INT_PTR CALLBACK PlainDialog(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

BOOL CALLBACK CollectDialog(HMODULE, LPCSTR, LPSTR name, LONG_PTR ids) {
    if (IS_INTRESOURCE(name)) {
        reinterpret_cast<std::vector<int>*>(ids)->push_back(static_cast<int>(reinterpret_cast<ULONG_PTR>(name)));
    }
    return TRUE;
}

HWND MakeDialog(HMODULE module, int id, HWND owner) {
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), RT_DIALOG);
    const auto* bytes = found ? static_cast<const BYTE*>(LockResource(LoadResource(module, found))) : nullptr;
    if (!bytes) return nullptr;
    std::vector<BYTE> copy(bytes, bytes + SizeofResource(module, found));
    const bool extended = copy[0] == 1 && copy[1] == 0 && copy[2] == 0xFF && copy[3] == 0xFF;
    DWORD style;
    std::memcpy(&style, copy.data() + (extended ? 12 : 0), sizeof style);
    if (style & WS_CHILD) style = (style & ~(WS_CAPTION | WS_DISABLED)) | WS_VISIBLE;
    std::memcpy(copy.data() + (extended ? 12 : 0), &style, sizeof style);
    return CreateDialogIndirectParamA(module, reinterpret_cast<LPCDLGTEMPLATEA>(copy.data()), owner, PlainDialog, 0);
}

TEST_F(LayoutTest, EveryDialogTemplateOfBothLanguagesIsWhole) {
    for (const Resources& resources : BothResources()) {
        std::vector<int> ids;
        EnumResourceNamesA(resources.module, RT_DIALOG, CollectDialog, reinterpret_cast<LONG_PTR>(&ids));
        EXPECT_GE(ids.size(), 9u) << resources.name;
        for (int id : ids) {
            SCOPED_TRACE(std::string(resources.name) + " dialog " + std::to_string(id));
            // The Japanese dialogs in the font of the Japanese texts, the English
            // ones in the shell's dialog font, so that a path shows its "\".
            HRSRC found = FindResourceA(resources.module, MAKEINTRESOURCEA(id), RT_DIALOG);
            ui::dialog_template::Font font;
            ASSERT_TRUE(ui::dialog_template::ReadFont(
                static_cast<const std::uint8_t*>(LockResource(LoadResource(resources.module, found))),
                SizeofResource(resources.module, found), font));
            const bool english = resources.module == m_english;
            EXPECT_TRUE(font.face == (english ? u"MS Shell Dlg" : u"MS UI Gothic"));
            EXPECT_EQ(font.pointSize, english ? 8 : 9);
            EXPECT_EQ(font.styleBits, english ? static_cast<std::uint32_t>(DS_SHELLFONT) : DS_SETFONT);

            HWND dialog = MakeDialog(resources.module, id, m_hostWindow);
            ASSERT_NE(dialog, nullptr);
            ShowWindow(dialog, SW_SHOWNA);
            const std::vector<std::string> faults = watch::LayoutFaults(dialog);
            if (!faults.empty()) ADD_FAILURE() << Faults(faults);
            DestroyWindow(dialog);
        }
    }
}

// The check itself, on a dialog made in memory with one control: it must
// find a control past the edge, a cut text and a line broken inside a word,
// and pass a text that wraps where the language allows.
std::vector<std::uint8_t> OneControlDialog(const wchar_t* className, const wchar_t* text, DWORD style, short x,
                                           short y, short cx, short cy) {
    std::vector<std::uint8_t> bytes;
    auto word = [&](std::uint16_t value) {
        bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    };
    auto dword = [&](DWORD value) {
        word(static_cast<std::uint16_t>(value & 0xFFFF));
        word(static_cast<std::uint16_t>(value >> 16));
    };
    auto string = [&](const wchar_t* value) {
        for (; *value; ++value) word(static_cast<std::uint16_t>(*value));
        word(0);
    };
    dword(DS_SETFONT | WS_POPUP | WS_VISIBLE);
    dword(0);
    word(1);
    for (short value : {0, 0, 340, 100}) word(static_cast<std::uint16_t>(value));
    word(0);
    word(0);
    string(L"");
    word(9);
    string(L"MS UI Gothic");
    while (bytes.size() % 4) bytes.push_back(0);
    dword(style | WS_CHILD | WS_VISIBLE);
    dword(0);
    for (short value : {x, y, cx, cy}) word(static_cast<std::uint16_t>(value));
    word(100);
    string(className);
    string(text);
    word(0);
    return bytes;
}

TEST_F(LayoutTest, TheCheckFindsWhatIsCutAndPassesWhatIsWhole) {
    // "メニューの一番上を 0 として、セパレーターも含めて数えた位置を指定してください。"
    const wchar_t* const kJapanese = L"\u30e1\u30cb\u30e5\u30fc\u306e\u4e00\u756a\u4e0a\u3092 0 \u3068\u3057\u3066"
                                     L"\u3001\u30bb\u30d1\u30ec\u30fc\u30bf\u30fc\u3082\u542b\u3081\u3066\u6570"
                                     L"\u3048\u305f\u4f4d\u7f6e\u3092\u6307\u5b9a\u3057\u3066\u304f\u3060\u3055"
                                     L"\u3044\u3002";
    const struct Case {
        const char* what;
        const wchar_t* className;
        const wchar_t* text;
        DWORD style;
        short x, y, cx, cy;
        const char* fault;  // a part of the one fault expected; null for none
    } cases[] = {
        {"a button inside", L"Button", L"&OK", BS_PUSHBUTTON, 280, 80, 50, 14, nullptr},
        {"a button past the right edge", L"Button", L"OK", BS_PUSHBUTTON, 310, 80, 50, 14, "past the right margin"},
        {"a button past the bottom edge", L"Button", L"OK", BS_PUSHBUTTON, 10, 90, 50, 14, "past the bottom margin"},
        {"a button too narrow for its text", L"Button", L"Back up the bsfilter database...", BS_PUSHBUTTON, 10, 10,
         60, 14, "its text needs"},
        {"a check box too narrow for its text", L"Button", L"Mark mail judged as spam as &read", BS_AUTOCHECKBOX, 10,
         10, 80, 10, "its text needs"},
        {"English wrapped at its spaces", L"Static", L"Count from 0 at the top of the menu, separators included.",
         SS_LEFT, 10, 10, 80, 40, nullptr},
        {"a label too low for its lines", L"Static", L"Count from 0 at the top of the menu, separators included.",
         SS_LEFT, 10, 10, 80, 10, "px of height"},
        {"Japanese broken inside a word", L"Static", kJapanese, SS_LEFT, 10, 10, 180, 30, "inside a word"},
        {"Japanese on one line", L"Static", kJapanese, SS_LEFT, 4, 10, 330, 10, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes = OneControlDialog(c.className, c.text, c.style, c.x, c.y, c.cx, c.cy);
        HWND dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                                 reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), m_hostWindow,
                                                 PlainDialog, 0);
        ASSERT_NE(dialog, nullptr);
        const std::vector<std::string> faults = watch::LayoutFaults(dialog);
        DestroyWindow(dialog);
        if (!c.fault) {
            EXPECT_TRUE(faults.empty()) << Faults(faults);
        } else {
            ASSERT_EQ(faults.size(), 1u) << Faults(faults);
            EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
        }
    }
}

}  // namespace
