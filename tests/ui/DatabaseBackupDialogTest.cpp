// The operation page's backup and restore buttons with the real save and
// open dialogs: a watcher thread types the archive's path into the dialog's
// name field, presses OK, and reads the result box with the names done.

#include "ui/UiFixture.h"
#include "win32/WindowWatcher.h"

#include "LoadMessage.h"
#include "archive/DatabaseArchiveCommands.h"
#include "archive/RestoreJournal.h"
#include "archive/RestoreRecovery.h"
#include "platform/Files.h"
#include "resources/ResourceIds.h"
#include "support/CoreFiles.h"
#include "support/TempFolder.h"
#include "support/ZipBuilder.h"
#include "ui/win32/Win32UserInterface.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>

namespace {

using testing_support::TempFolder;

constexpr int kFileNameField = 0x47c;  // cmb13

// A callback of the system's calling convention, which a lambda has not on i686.
BOOL CALLBACK KeepFirstEdit(HWND child, LPARAM found) {
    char className[16] = {};
    GetClassNameA(child, className, sizeof className);
    if (lstrcmpiA(className, "Edit") != 0) return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

/// The edit control of a file dialog's name field: a combo box in a combo
/// box, with the edit inside.
HWND FileNameField(HWND dialog) {
    HWND field = GetDlgItem(dialog, kFileNameField);
    if (!field) return nullptr;
    HWND edit = nullptr;
    EnumChildWindows(field, KeepFirstEdit, reinterpret_cast<LPARAM>(&edit));
    return edit;
}

/// Types `path` into the dialog titled `title` and presses OK, then reads the
/// result box titled `caption` and presses its OK. Screenshots of both.
struct DialogDriver {
    DialogDriver(std::string dialogTitle, std::string typed, std::string boxCaption, std::string shotName)
        : title(std::move(dialogTitle)),
          path(std::move(typed)),
          caption(std::move(boxCaption)),
          shot(std::move(shotName)) {}

    std::string title, path, caption, shot;
    std::string nameAtOpening, typed;
    bool sawDialog = false;
    watch::MessageBoxInfo result;
    bool sawResult = false;

    void operator()() {
        HWND dialog = watch::WaitForDialog(title);
        sawDialog = dialog != nullptr;
        if (!sawDialog) return watch::DismissAllDialogs();
        // The dialog fills its name field after it is shown.
        HWND field = nullptr;
        watch::WaitUntil("the file dialog's name field", [&] {
            field = FileNameField(dialog);
            return field && IsWindowVisible(field) && !watch::WindowText(field).empty();
        });
        nameAtOpening = watch::WindowText(field);
        SendMessageA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
        typed = watch::WindowText(field);
        watch::TakeScreenshot(shot + "-dialog");
        watch::PressButton(dialog, IDOK);
        HWND box = watch::WaitForDialog(caption);
        sawResult = box != nullptr;
        if (!sawResult) return watch::DismissAllDialogs();
        result = watch::ReadMessageBox(box);
        watch::TakeScreenshot(shot + "-result");
        watch::PressButton(box, IDOK);
    }
};

class DatabaseBackupDialogTest : public uitest::UiFixture {};

TEST_F(DatabaseBackupDialogTest, BackupThenRestoreThroughTheRealDialogs) {
    TempFolder folder;
    const BsfilterFiles files{folder.Core() + "\\", folder.Core("bsfilter.conf"), folder.Core("bsfilterdb")};
    ASSERT_TRUE(platform::MakeSureDirectoryPathExists(files.databaseFolder + "\\").ok);
    ASSERT_TRUE(testing_support::WriteCoreFile(files.configFile, "homedir trained\n"));
    ASSERT_TRUE(testing_support::WriteCoreFile(files.databaseFolder + "\\.bsfilter_ja.db", "trained ja"));
    ui::Win32UserInterface userInterface;
    const std::string caption = LoadMessage(IDS_MENU_TITLE);
    const std::string archive = folder.Core("backup.zip");
    // Without a window manager Wine keeps the host's X window above the
    // dialogs it owns: the host steps aside for the pictures.
    ShowWindow(m_hostWindow, SW_HIDE);

    DialogDriver backup{LoadMessage(IDS_BACKUP_TITLE), archive, caption, "backup"};
    std::thread backupWatcher(std::ref(backup));
    BackupBsfilterDb(userInterface, m_hostWindow, caption, files);
    backupWatcher.join();
    ASSERT_TRUE(backup.sawDialog);
    ASSERT_TRUE(backup.sawResult);
    EXPECT_EQ(backup.nameAtOpening.rfind("bsfilterdb_2", 0), 0u) << backup.nameAtOpening;
    EXPECT_EQ(backup.typed, archive);
    EXPECT_EQ(backup.result.text, LoadMessage(IDS_BACKUP_DONE, files.workFolder.c_str(), archive.c_str()) +
                                      "bsfilter.conf\r\nbsfilterdb\\.bsfilter_ja.db\r\n");
    EXPECT_EQ(backup.result.owner, m_hostWindow);
    EXPECT_EQ(backup.result.icon, LoadIcon(nullptr, IDI_INFORMATION));

    ASSERT_TRUE(testing_support::WriteCoreFile(files.configFile, "homedir changed\n"));
    ASSERT_TRUE(testing_support::WriteCoreFile(files.databaseFolder + "\\.bsfilter_ja.db", "trained further"));
    DialogDriver restore{LoadMessage(IDS_RESTORE_TITLE), archive, caption, "restore"};
    std::thread restoreWatcher(std::ref(restore));
    RestoreBsfilterDb(userInterface, m_hostWindow, caption, files);
    restoreWatcher.join();
    const std::string restoredDatabase = testing_support::ReadCoreFile(files.databaseFolder + "\\.bsfilter_ja.db");

    // An archive with more than bsfilter's files: the others are listed, not restored.
    const std::string mixed = folder.Core("mixed.zip");
    ASSERT_TRUE(testing_support::WriteCoreFile(
        mixed, testing_support::BuildZip({{"Tolvane.ini", "[Tolvane]\r\n"}, {"bsfilterdb/.bsfilter_ja.db", "mixed"}})));
    DialogDriver skipping{LoadMessage(IDS_RESTORE_TITLE), mixed, caption, "restore-skipped"};
    std::thread skippingWatcher(std::ref(skipping));
    RestoreBsfilterDb(userInterface, m_hostWindow, caption, files);
    skippingWatcher.join();
    ASSERT_TRUE(restore.sawDialog);
    ASSERT_TRUE(restore.sawResult);
    EXPECT_EQ(restore.nameAtOpening, "bsfilterdb_*.zip");
    EXPECT_EQ(restore.result.text, LoadMessage(IDS_RESTORE_DONE, archive.c_str(), files.workFolder.c_str()) +
                                       "bsfilter.conf\r\nbsfilterdb/.bsfilter_ja.db\r\n");
    EXPECT_EQ(testing_support::ReadCoreFile(files.configFile), "homedir trained\n");
    EXPECT_EQ(restoredDatabase, "trained ja");

    ASSERT_TRUE(skipping.sawResult);
    EXPECT_EQ(skipping.result.text, LoadMessage(IDS_RESTORE_DONE, mixed.c_str(), files.workFolder.c_str()) +
                                        "bsfilterdb/.bsfilter_ja.db\r\n" + LoadMessage(IDS_RESTORE_SKIPPED) +
                                        "Tolvane.ini\r\n");
    EXPECT_EQ(skipping.result.icon, LoadIcon(nullptr, IDI_INFORMATION));
    EXPECT_FALSE(platform::FileExists(folder.Core("Tolvane.ini")));
    EXPECT_EQ(testing_support::ReadCoreFile(files.databaseFolder + "\\.bsfilter_ja.db"), "mixed");
}

// A restore cut off part-way and undone at start-up: the next showing of the
// settings tells the user in a box over the host's window.
TEST_F(DatabaseBackupDialogTest, ARestoreUndoneAtStartIsToldAtTheSettings) {
    TempFolder folder;
    const std::string staging = folder.Core("RestoreStaging.0") + "\\";
    ASSERT_TRUE(platform::MakeSureDirectoryPathExists(staging).ok);
    RestoreJournal journal;
    journal.archive = folder.Core("bsfilterdb_20270104_120000.zip");
    journal.items = {{0, "bsfilter.conf", true}};
    ASSERT_TRUE(testing_support::WriteCoreFile(staging + kJournalFileName, FormatRestoreJournal(journal)));
    ASSERT_TRUE(testing_support::WriteCoreFile(staging + "o0", "homedir old\n"));
    ASSERT_TRUE(testing_support::WriteCoreFile(folder.Core("bsfilter.conf"), "homedir archived\n"));
    RecoverCutOffRestoresAtStart(folder.Core() + "\\");
    ASSERT_EQ(testing_support::ReadCoreFile(folder.Core("bsfilter.conf")), "homedir old\n");

    ShowWindow(m_hostWindow, SW_HIDE);
    watch::MessageBoxInfo seen;
    bool found = false;
    std::thread watcher([&] {
        HWND box = watch::WaitForDialog(LoadMessage(IDS_RESTORE_RECOVERY_CAPTION));
        found = box != nullptr;
        if (!found) return watch::DismissAllDialogs();
        seen = watch::ReadMessageBox(box);
        watch::TakeScreenshot("restore-undone-at-start");
        watch::PressButton(box, IDOK);
    });
    ui::Win32UserInterface userInterface;
    ShowRestoreRecoveryNotices(userInterface, m_hostWindow);
    watcher.join();
    ASSERT_TRUE(found);
    EXPECT_EQ(seen.text, LoadMessage(IDS_RESTORE_UNDONE_AT_START, journal.archive.c_str()));
    EXPECT_EQ(seen.owner, m_hostWindow);
    EXPECT_EQ(seen.icon, LoadIcon(nullptr, IDI_WARNING));
}

}  // namespace
