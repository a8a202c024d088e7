/*
 * Runs the common course of a batch command and builds the message boxes that go with it.
 * RunBatchCommand does the checks, takes the selection and opens the progress, then hands both to
 * a body. The first RunMailCommand supplies such a body for plain per-message work, and the second
 * adapts a simpler action to the first. CheckBsfilterAvailable is the gate for commands that need
 * bsfilter and explains a refusal with the full file list.
 */
#include "commands/BatchCommand.h"

#include "LoadMessage.h"
#include "Paths.h"
#include "bsfilter/Bsfilter.h"
#include "bsfilter/BsfilterFiles.h"
#include "resources/ResourceIds.h"

namespace commands {

bool RunBatchCommand(ui::UserInterface& userInterface, ui::WindowHandle owner, const BatchCommandStart& start,
                     const BatchCommandBody& body) {
    // Checked before the confirmation, so the user is not asked to agree to a command that cannot
    // run.
    if (start.needsBsfilter && !CheckBsfilterAvailable(userInterface, owner)) return false;
    if (!ConfirmMailCommand(userInterface, owner, start.confirmation, start.caption)) return false;
    // Taken once, after the confirmation, so the progress total and the body work from the same
    // list.
    const std::vector<std::string> selected = GetSelectedMailIds();
    BatchProgress progress(userInterface, start.caption, static_cast<int>(selected.size()));
    body(selected, progress);
    return true;
}

int RunMailCommand(ui::UserInterface& userInterface, ui::WindowHandle owner, const MailCommandTexts& texts,
                   const MailAction& action, const FinishingAction& finishing, ResultArguments arguments) {
    // Stays -1 unless the body runs, which tells a refused command from one that counted 0
    // messages.
    int count = -1;
    RunBatchCommand(userInterface, owner, {LoadMessage(texts.confirmation), LoadMessage(texts.caption), false},
                    [&](const std::vector<std::string>& selected, BatchProgress& progress) {
                        count = ForEachMessage(selected, progress, action);
                        // An empty std::function throws when called, so a command without a
                        // finishing step is tested for here.
                        if (finishing) finishing();
                        progress.BeginPostProcessing();
                        // Closed before the result is shown, so that the result box does not
                        // appear while the progress is still open.
                        progress.Close();
                        // The text's placeholders must fit the choice: with 5 selected and a count
                        // of 3, it receives 5 then 3, or 3 alone.
                        const std::string result =
                            arguments == ResultArguments::SelectionAndCount
                                ? LoadMessage(texts.result, static_cast<int>(selected.size()), count)
                                : LoadMessage(texts.result, count);
                        ShowMailCommandResult(userInterface, owner, result, LoadMessage(texts.resultCaption));
                    });
    return count;
}

int RunMailCommand(ui::UserInterface& userInterface, ui::WindowHandle owner, const MailCommandTexts& texts,
                   const MessageAction& action, const FinishingAction& finishing) {
    // Drops the first argument, which the action does not take. Holding the action by reference is
    // enough, as the inner call finishes before this one returns.
    return RunMailCommand(
        userInterface, owner, texts,
        [&action](const std::string&, const std::string& source) { return action(source); }, finishing,
        ResultArguments::Count);
}

void ShowAlways(ui::Dialogs& dialogs, ui::WindowHandle owner, const std::string& text, unsigned captionId,
                ui::Icon icon) {
    dialogs.ShowMessageBox(owner, text, LoadMessage(captionId), icon, ui::Buttons::Ok);
}

std::string BsfilterFilesText(const std::vector<bsfilter::NeededFile>& files) {
    std::string text = LoadMessage(IDS_BSFILTER_LOOKED_FOR);
    for (const bsfilter::NeededFile& file : files) {
        text += "\r\n";
        // An entry without a path has nothing to look for, so it gets a text of its own instead of
        // found or missing.
        if (file.path.empty()) {
            text += LoadMessage(IDS_BSFILTER_RUBY_NOT_SET);
        } else {
            text += LoadMessage(file.present ? IDS_BSFILTER_FILE_FOUND : IDS_BSFILTER_FILE_MISSING, file.path.c_str());
        }
    }
    return text;
}

bool CheckBsfilterAvailable(ui::Dialogs& dialogs, ui::WindowHandle owner) {
    const std::vector<bsfilter::NeededFile> files = bsfilter::LookForNeededFiles(g_bsfilterExe, g_bsfilterScript, g_iconvDll);
    // Looked up anew at each call, so files put in place meanwhile count at the next attempt.
    if (bsfilter::MissingFileList(files).empty()) return true;
    ShowAlways(dialogs, owner, LoadMessage(IDS_BSFILTER_UNAVAILABLE) + "\r\n\r\n" + BsfilterFilesText(files),
               IDS_BSFILTER_UNAVAILABLE_CAPTION, ui::Icon::Error);
    return false;
}

}  // namespace commands
