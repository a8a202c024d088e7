/*
 * Runs the backup and restore dialogs: ask for an archive, do the work under a wait cursor, then
 * report failure or list the files handled. The archive work is done by BackupToArchive and
 * RestoreFromArchive on the calling thread, so the page waits until it returns.
 */
#include "settings/DatabaseBackup.h"

#include "LoadMessage.h"
#include "platform/Clock.h"
#include "resources/ResourceIds.h"
#include "settings/DatabaseArchive.h"
#include "settings/FileDialogTexts.h"

#include <vector>

namespace {

// `head` goes in unchanged, so a line break before the first name must come from the message
// itself.
std::string Report(const std::string& head, const std::vector<std::string>& done) {
    std::string text = head;
    for (const std::string& name : done) text += name + "\r\n";
    return text;
}

}  // namespace

void BackupBsfilterDb(ui::WindowHandle page, const std::string& caption, const BsfilterFiles& files) {
    ui::FileDialogRequest request;
    request.save = true;
    request.owner = page;
    request.filter = FileDialogFilter(IDS_BACKUP_FILTER);
    request.title = LoadMessage(IDS_BACKUP_TITLE);
    request.defaultExtension = LoadMessage(IDS_BACKUP_EXTENSION);
    // Zero-padded fields, largest unit first, make the names sort by time: month 3 is written as
    // 03.
    request.initialName = TimeStampedName("bsfilterdb_%04d%02d%02d_%02d%02d%02d.zip", platform::GetLocalTimeNow());
    request.options = ui::kHideReadOnly | ui::kOverwritePrompt | ui::kNoReadOnlyReturn;
    const std::optional<std::string> archive = ui::Current().ChooseFile(request);
    // No choice means the user cancelled, so it ends without a message.
    if (!archive) return;

    std::vector<std::string> done;
    bool ok;
    {
        // The inner block ends the wait cursor before a message box opens.
        ui::WaitCursor wait;
        ok = BackupToArchive(files, *archive, done);
    }
    // A failed backup leaves a file of the chosen name as it was: nothing to delete.
    if (!ok) {
        ui::Current().ShowMessageBox(page, LoadMessage(IDS_BACKUP_FAILED), caption, ui::Icon::Error, ui::Buttons::Ok);
        return;
    }
    const std::string head = LoadMessage(IDS_BACKUP_DONE, files.workFolder.c_str(), archive->c_str());
    ui::Current().ShowMessageBox(page, Report(head, done), caption, ui::Icon::Information, ui::Buttons::Ok);
}

void RestoreBsfilterDb(ui::WindowHandle page, const std::string& caption, const BsfilterFiles& files) {
    ui::FileDialogRequest request;
    request.owner = page;
    request.filter = FileDialogFilter(IDS_RESTORE_FILTER);
    request.title = LoadMessage(IDS_RESTORE_TITLE);
    request.defaultExtension = LoadMessage(IDS_RESTORE_EXTENSION);
    // A pattern rather than a name, matching the stamped names that the backup suggests.
    request.initialName = "bsfilterdb_*.zip";
    // kNoChangeDir keeps browsing for an archive from moving the process's current folder.
    request.options = ui::kFileMustExist | ui::kPathMustExist | ui::kHideReadOnly | ui::kNoChangeDir;
    const std::optional<std::string> archive = ui::Current().ChooseFile(request);
    if (!archive) return;

    std::vector<std::string> done;
    bool ok;
    {
        // Scoped as in the backup, so the cursor is back to normal for the message.
        ui::WaitCursor wait;
        ok = RestoreFromArchive(files, *archive, done);
    }
    if (!ok) {
        ui::Current().ShowMessageBox(page, LoadMessage(IDS_RESTORE_FAILED), caption, ui::Icon::Error, ui::Buttons::Ok);
        return;
    }
    const std::string head = LoadMessage(IDS_RESTORE_DONE, archive->c_str(), files.workFolder.c_str());
    ui::Current().ShowMessageBox(page, Report(head, done), caption, ui::Icon::Information, ui::Buttons::Ok);
}
