#include "archive/DatabaseArchiveCommands.h"

#include "LoadMessage.h"
#include "archive/BackupToArchive.h"
#include "archive/RestoreFromArchive.h"
#include "log/Logger.h"
#include "platform/Clock.h"
#include "resources/ResourceIds.h"
#include "ui/FileDialogRequests.h"
#include "ui/UserInterface.h"

#include <exception>
#include <vector>

namespace {

// Puts one name on a line below the head. With no names the head stands alone.
std::string Report(const std::string& head, const std::vector<std::string>& done) {
    std::string text = head;
    for (const std::string& name : done) text += name + "\r\n";
    return text;
}

/// The box after a restore: what was restored or why nothing was, then what
/// was skipped.
std::string RestoreReport(const RestoreResult& result, const std::string& archive, const std::string& workFolder) {
    std::string text;
    // Only the first two cases go on to the list of skipped items; the others return at once, so a
    // refused or failed restore shows its reason alone.
    switch (result.failure) {
        case RestoreFailure::None:
            text = Report(LoadMessage(IDS_RESTORE_DONE, archive.c_str(), workFolder.c_str()), result.done);
            break;
        case RestoreFailure::NothingToRestore:
            text = LoadMessage(IDS_RESTORE_NOTHING, archive.c_str());
            break;
        case RestoreFailure::TooManyItems:
            return LoadMessage(IDS_RESTORE_TOO_MANY_ITEMS, archive.c_str());
        case RestoreFailure::NameTooLong:
            return LoadMessage(IDS_RESTORE_NAME_TOO_LONG, archive.c_str());
        case RestoreFailure::TooLarge:
            return LoadMessage(IDS_RESTORE_TOO_LARGE, archive.c_str());
        case RestoreFailure::NotEnoughSpace:
            return LoadMessage(IDS_RESTORE_NO_SPACE, workFolder.c_str());
        case RestoreFailure::SharedData:
            return LoadMessage(IDS_RESTORE_SHARED_DATA, archive.c_str());
        case RestoreFailure::RollbackIncomplete:
            return LoadMessage(IDS_RESTORE_KEPT, result.keptFolder.c_str());
        case RestoreFailure::Failed:
            return LoadMessage(IDS_RESTORE_FAILED);
    }
    if (!result.skipped.empty()) text += Report(LoadMessage(IDS_RESTORE_SKIPPED), result.skipped);
    return text;
}

}  // namespace

void BackupBsfilterDb(ui::UserInterface& userInterface, ui::WindowHandle page, const std::string& caption,
                      const BsfilterFiles& files) {
    const std::optional<std::string> archive = userInterface.ChooseFile(SaveFileRequest(
        page, {IDS_BACKUP_FILTER, IDS_BACKUP_TITLE, IDS_BACKUP_EXTENSION},
        TimeStampedName("bsfilterdb_%04d%02d%02d_%02d%02d%02d.zip", platform::GetLocalTimeNow())));
    if (!archive) return;

    std::vector<std::string> done;
    bool ok;
    {
        ui::WaitCursor wait(userInterface);
        ok = BackupToArchive(files, *archive, done);
    }
    // A failed backup leaves a file of the chosen name as it was: nothing to delete.
    if (!ok) {
        userInterface.ShowMessageBox(page, LoadMessage(IDS_BACKUP_FAILED), caption, ui::Icon::Error, ui::Buttons::Ok);
        return;
    }
    const std::string head = LoadMessage(IDS_BACKUP_DONE, files.workFolder.c_str(), archive->c_str());
    userInterface.ShowMessageBox(page, Report(head, done), caption, ui::Icon::Information, ui::Buttons::Ok);
}

void RestoreBsfilterDb(ui::UserInterface& userInterface, ui::WindowHandle page, const std::string& caption,
                       const BsfilterFiles& files) {
    const std::optional<std::string> archive = userInterface.ChooseFile(OpenExistingFileRequest(
        page, {IDS_RESTORE_FILTER, IDS_RESTORE_TITLE, IDS_RESTORE_EXTENSION}, "bsfilterdb_*.zip", true));
    if (!archive) return;

    RestoreResult result;
    {
        ui::WaitCursor wait(userInterface);
        try {
            RestoreFromArchive(files, *archive, result);
        } catch (const std::exception& error) {
            // The restore has undone its steps; the failure is reported like any other.
            LogWrite(LOG_SITE(LOG_ERROR, "RestoreBsfilterDb()"), "%s", error.what());
            result.failure = result.keptFolder.empty() ? RestoreFailure::Failed : RestoreFailure::RollbackIncomplete;
        }
    }
    const ui::Icon icon = result.failure == RestoreFailure::None ? ui::Icon::Information : ui::Icon::Error;
    userInterface.ShowMessageBox(page, RestoreReport(result, *archive, files.workFolder), caption, icon,
                                 ui::Buttons::Ok);
}
