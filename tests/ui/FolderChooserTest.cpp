// The real folder chooser (dialog 140) over a data folder on disk: the
// chooser runs modally on the test's thread, as it does on the host's, and a
// driver thread reads and works its window by messages.

#include "ui/UiFixture.h"
#include "win32/WindowWatcher.h"

#include "LoadMessage.h"
#include "folderchooser/FolderChooser.h"
#include "host/HostInterface.h"
#include "resources/ResourceIds.h"
#include "support/FakeHost.h"
#include "support/GlobalScopes.h"
#include "support/UserInterfaceScope.h"
#include "ui/win32/Win32UserInterface.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Code page 932 texts: "受信箱", "ごみ箱", "仕事" and the caption "フォルダーの参照".
const std::string kInbox = "\x8e\xf3\x90\x4d\x94\xa0";
const std::string kTrash = "\x82\xb2\x82\xdd\x94\xa0";
const std::string kWork = "\x8e\x64\x8e\x96";
const std::string kCaption = "\x83\x74\x83\x48\x83\x8b\x83\x5f\x81\x5b\x82\xcc\x8e\x51\x8f\xc6";

class FolderChooserWindowTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        char temp[MAX_PATH] = "";
        GetTempPathA(sizeof temp, temp);
        m_root = std::string(temp) + "tolvane-chooser-" + std::to_string(GetCurrentProcessId());
        for (const std::string& folder : Folders()) CreateDirectoryA((m_root + folder).c_str(), nullptr);
        m_names.emplace(g_host);
        // As the host forms them: the mailbox's name in brackets, then the
        // folder's path of names.
        m_names->names = {
            {"Main.mb\\", "Main"},
            {"Main.mb\\!!!!Inbox\\", "[Main] " + kInbox},
            {"Main.mb\\!!!!Inbox\\!Spam\\", "[Main] " + kInbox + "/Spam"},
            {"Main.mb\\!Trash\\", "[Main] " + kTrash},
            {"Sub.mb\\", "Sub"},
        };
    }

    void TearDown() override {
        EXPECT_EQ(m_names->unreleased.load(), 0) << "every name the host gave is released";
        m_names.reset();
        const std::vector<std::string> folders = Folders();
        for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) {
            RemoveDirectoryA((m_root + *folder).c_str());
        }
        UiFixture::TearDown();
    }

    // The data folder and the folders below it, each after its parent.
    static std::vector<std::string> Folders() {
        const std::string work = "\\Main.mb\\!!!!Inbox\\" + kWork;
        return {"",
                "\\Main.mb",
                "\\Main.mb\\!!!!Inbox",
                "\\Main.mb\\!!!!Inbox\\!Spam",
                "\\Main.mb\\!!!!Inbox\\!Spam\\Old",
                work,
                work + "\\2026",
                "\\Main.mb\\#Junk",
                "\\Main.mb\\#Junk\\Visible",
                "\\Main.mb\\!Trash",
                "\\Main.mb\\!Trash\\2025",
                "\\Main.mb\\!Trash\\2025\\12",
                "\\Sub.mb",
                "\\PlugIns",
                "\\PlugIns\\Tolvane"};
    }

    // Runs the chooser over the host window on this thread while `drive`
    // works its window from a driver thread; the answer and the path chosen.
    ui::FolderChooserResult Run(const std::string& initial, const std::function<void(HWND dialog)>& drive,
                                std::string& selected) {
        std::thread driver([&] {
            HWND dialog = nullptr;
            watch::WaitUntil("the folder chooser", [&] {
                for (HWND shown : watch::OwnDialogs()) {
                    if (GetDlgItem(shown, IDC_FOLDER_CHOOSER_TREE)) dialog = shown;
                }
                return dialog != nullptr;
            });
            if (dialog) {
                drive(dialog);
            } else {
                ADD_FAILURE() << "the chooser did not come up";
            }
            // A check that failed before an answer: the chooser must not wait for ever.
            if (!watch::WaitUntil("the folder chooser to close", [&] { return !IsWindow(dialog); }, 3000)) watch::DismissAllDialogs();
        });
        const ui::FolderChooserResult result =
            RunFolderChooser(m_userInterface, g_host, m_root + "\\", initial.empty() ? "" : m_root + "\\" + initial,
                             m_hostWindow, Prompt(), selected);
        driver.join();
        return result;
    }

    static std::string Prompt() { return LoadMessage(IDS_OPERATION_SPAM_FOLDER_PROMPT); }

    std::string m_root;
    testing_support::GlobalScope<HostInterface> m_host{g_host};
    std::optional<testing_support::FakeDisplayNames> m_names;
    ui::Win32UserInterface m_userInterface;
    testing_support::UserInterfaceScope m_userInterfaceScope{m_userInterface};
};

TEST_F(FolderChooserWindowTest, OpensOverTheHostWithTheFoldersAndTheInitialFolderSelected) {
    std::string selected;
    const ui::FolderChooserResult result = Run("Main.mb\\!!!!Inbox\\!Spam", [&](HWND dialog) {
        EXPECT_EQ(watch::WindowText(dialog), kCaption);
        EXPECT_EQ(watch::WindowText(GetDlgItem(dialog, IDC_FOLDER_CHOOSER_PROMPT)), Prompt());
        EXPECT_EQ(GetWindow(dialog, GW_OWNER), m_hostWindow);
        RECT host, shown;
        GetWindowRect(m_hostWindow, &host);
        GetWindowRect(dialog, &shown);
        EXPECT_LE(std::abs((host.left + host.right) / 2 - (shown.left + shown.right) / 2), 1);
        EXPECT_LE(std::abs((host.top + host.bottom) / 2 - (shown.top + shown.bottom) / 2), 1);

        HWND tree = GetDlgItem(dialog, IDC_FOLDER_CHOOSER_TREE);
        const LONG style = GetWindowLongA(tree, GWL_STYLE);
        const LONG wanted = TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS;
        EXPECT_EQ(style & wanted, wanted);
        HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessageA(tree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0));
        ASSERT_NE(images, nullptr);
        EXPECT_EQ(ImageList_GetImageCount(images), 1) << "icon 501 is in the image list";
        int width = 0, height = 0;
        ImageList_GetIconSize(images, &width, &height);
        EXPECT_EQ(width, 16);
        EXPECT_EQ(height, 16);

        // Selecting the initial folder opened the items above it, which
        // filled their grandchildren too. Each level is in byte order:
        // "ごみ箱" (0x82...) before "受信箱" (0x8E...).
        EXPECT_EQ(watch::TreeText(tree), "Main\n"
                              "  " + kTrash + "\n"
                              "    2025\n"
                              "  " + kInbox + "\n"
                              "    Spam *\n"
                              "      Old\n"
                              "    " + kWork + "\n"
                              "      2026\n"
                              "Sub\n");
        // The user opens the trash: what is below its folder is filled.
        watch::ExpandTreeItem(tree, watch::FindTreeItem(tree, {"Main", kTrash}));
        EXPECT_NE(watch::FindTreeItem(tree, {"Main", kTrash, "2025", "12"}), nullptr) << watch::TreeText(tree);
        watch::PickTreeItem(tree, {"Main", kInbox, "Spam"});
        // Without a window manager Wine may keep the host's X window above
        // the dialog's, so the host steps aside for the picture.
        ShowWindow(m_hostWindow, SW_HIDE);
        EXPECT_TRUE(watch::TakeScreenshot("folder-chooser")) << "no screenshot (TOLVANE_UI_SHOTS unset?)";
        watch::PressButton(dialog, IDCANCEL);
    }, selected);
    ShowWindow(m_hostWindow, SW_SHOW);
    EXPECT_EQ(result, ui::FolderChooserResult::Cancel);
    EXPECT_EQ(selected, "");
}

TEST_F(FolderChooserWindowTest, OkAnswersTheSelectedFolderAndEveryWayOutCancels) {
    struct Case {
        const char* name;
        std::vector<std::string> pick;
        void (*press)(HWND);
        ui::FolderChooserResult result;
        std::string selected;  // relative to the data folder; "-" for none
    };
    const auto ok = [](HWND dialog) { watch::PressButton(dialog, IDOK); };
    const auto cancel = [](HWND dialog) { watch::PressButton(dialog, IDCANCEL); };
    const auto escape = [](HWND dialog) {
        PostMessageA(GetDlgItem(dialog, IDC_FOLDER_CHOOSER_TREE), WM_KEYDOWN, VK_ESCAPE, 0);
    };
    constexpr auto Ok = ui::FolderChooserResult::Ok;
    constexpr auto Cancel = ui::FolderChooserResult::Cancel;
    const Case cases[] = {
        {"a folder", {"Main", kInbox, "Spam"}, ok, Ok, "Main.mb\\!!!!Inbox\\!Spam"},
        {"a mailbox", {"Sub"}, ok, Ok, "Sub.mb"},
        {"a folder below a closed one", {"Main", kTrash, "2025", "12"}, ok, Ok, "Main.mb\\!Trash\\2025\\12"},
        {"cancel button", {"Main", kTrash}, cancel, Cancel, "-"},
        {"close box", {"Main", kTrash}, watch::PressCloseBox, Cancel, "-"},
        {"Escape key", {"Main", kTrash}, escape, Cancel, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string selected = "unchanged";
        const ui::FolderChooserResult result = Run("", [&](HWND dialog) {
            // (Nothing selected is not to be had here: a tree that takes the
            // focus with no selection selects its first item.)
            HWND tree = GetDlgItem(dialog, IDC_FOLDER_CHOOSER_TREE);
            EXPECT_NE(watch::PickTreeItem(tree, c.pick), nullptr) << watch::TreeText(tree);
            c.press(dialog);
        }, selected);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(selected, c.selected == "-" ? "" : m_root + "\\" + c.selected);
    }
}

TEST_F(FolderChooserWindowTest, WithoutTheDialogTemplateItCannotBeShown) {
    g_ownModule = GetModuleHandleA("kernel32.dll");
    g_resourceModule = g_ownModule;
    std::string selected = "unchanged";
    EXPECT_EQ(RunFolderChooser(m_userInterface, g_host, m_root + "\\", "", m_hostWindow, Prompt(), selected),
              ui::FolderChooserResult::CannotShow);
    EXPECT_EQ(selected, "");
}

}  // namespace
