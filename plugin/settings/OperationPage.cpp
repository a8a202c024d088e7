/*
 * Moves the operation page's values between its controls and the sheet's working copy, checks
 * them, and serves the page's folder and edit buttons. FillOperationControls comes first and may
 * already change the copy; ApplyOperationPage later writes the controls back. The spam folder goes
 * its own way: the controls hold just its display name, while ChooseSpamFolder puts the path
 * itself into the copy's profile, where the apply's check reads it. ChooseMailFolder leaves
 * storing the result to its caller.
 */
#include "settings/OperationPage.h"

#include "LoadMessage.h"
#include "Util.h"
#include "config/KestroProfile.h"
#include "folderchooser/FolderChooser.h"
#include "host/HostText.h"
#include "resources/ResourceIds.h"
#include "text/Cp932.h"

#include <cstdio>

namespace {

// Plain ranges are used rather than isalnum, whose answer depends on the locale and which is
// undefined for most negative values. Where char is signed, bytes from 0x80 up are negative and
// fall outside all three ranges.
bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// A double-byte character's lead byte is never a letter or digit, so a byte
// walk rejects it as the character walk would.
bool IsAlphanumeric(const std::string& text) {
    for (char c : text) {
        if (!IsAsciiLetterOrDigit(c)) return false;
    }
    // Empty text passes too, so CheckOperationValues tests for emptiness before it calls this.
    return true;
}

void ShowPageMessage(const SettingsPageState& page, ui::WindowHandle pageWindow, const std::string& text,
                     ui::Icon icon) {
    page.userInterface->ShowMessageBox(pageWindow, text, page.caption, icon, ui::Buttons::Ok);
}

}  // namespace

OperationControls FillOperationControls(SettingsWorkingCopy& copy) {
    KestroProfile& profile = copy.kestroProfile;
    OperationControls controls;
    const int action = profile.GetProcessSpamMail();
    // A stored action outside NoMove to AddHeader is shown as GoTrash; the profile keeps the old
    // value until the page applies.
    controls.spamAction = action >= NoMove && action <= AddHeader ? action : GoTrash;

    // The stored path is kept only while the host can name it. Once it is cleared here, an apply
    // with GoFolder stops at the empty-folder check until the user chooses a folder again.
    controls.spamFolderDisplayName = FolderDisplayName(*copy.host, profile.GetSpamFolder());
    if (controls.spamFolderDisplayName.empty()) profile.SetSpamFolder(std::string());

    controls.sameRelativeFolder = profile.GetGoFolderSameRelativeFolderPath();
    controls.headerName = profile.GetSpamHeaderFieldName();
    controls.headerBody = profile.GetSpamHeaderFieldBody();
    controls.setReadToSpam = profile.GetSetReadToSpamMail();
    controls.dontCheckDbOnStart = profile.GetDontCheckDbOnStart();
    controls.disableBeforeMsgbox = profile.GetDisableBeforeMsgbox();
    controls.disableResultMsgbox = profile.GetDisableResultMsgbox();
    controls.addRecipientsOnSend = profile.GetAddToAddrToWhiteListOnSend();
    controls.dontRemoveSpamHeader = profile.GetDontRemoveSpamHeader();
    controls.removeSpamFromWhiteList = profile.GetRemoveSpamFromWhiteList();
    // The path and the note are for display: ApplyOperationPage does not store them.
    controls.bsfilterConfigPath = copy.bsfilterConfig;
    controls.bsfilterNote = LoadMessage(IDS_OPERATION_BSFILTER_NOTE);
    return controls;
}

PageMessage CheckOperationValues(int spamAction, const std::string& spamFolder, const std::string& headerName,
                                 const std::string& headerBody) {
    const int limit = static_cast<int>(kSpamHeaderFieldBytes);
    if (spamAction == GoFolder && spamFolder.empty()) return {IDS_OPERATION_SPAM_FOLDER_EMPTY, 0};
    if (spamAction != AddHeader) return {};
    // The first failure wins, and characters are judged before length: "X-Spam" fails on its
    // hyphen, while 31 letters pass that test and give the too-long message with the limit of 30
    // as its argument.
    if (headerName.empty()) return {IDS_OPERATION_HEADER_NAME_EMPTY, 0};
    if (!IsAlphanumeric(headerName)) return {IDS_OPERATION_HEADER_NAME_NOT_ALPHANUMERIC, 0};
    if (headerName.size() > kSpamHeaderFieldBytes) return {IDS_OPERATION_HEADER_NAME_TOO_LONG, limit};
    if (headerBody.empty()) return {IDS_OPERATION_HEADER_BODY_EMPTY, 0};
    if (!IsAlphanumeric(headerBody)) return {IDS_OPERATION_HEADER_BODY_NOT_ALPHANUMERIC, 0};
    if (headerBody.size() > kSpamHeaderFieldBytes) return {IDS_OPERATION_HEADER_BODY_TOO_LONG, limit};
    return {};
}

void TrimOperationControls(OperationControls& controls) {
    controls.headerName = Util::Trim(controls.headerName);
    controls.headerBody = Util::Trim(controls.headerBody);
}

// A failed check takes nothing back: the working copy already holds the new values when false is
// returned.
bool ApplyOperationPage(OperationControls& controls, SettingsPageState& page, ui::WindowHandle pageWindow) {
    KestroProfile& profile = page.copy->kestroProfile;
    profile.SetProcessSpamMail(controls.spamAction);
    profile.SetGoFolderSameRelativeFolderPath(controls.sameRelativeFolder);
    // Trimming must come before the check, or blanks around a valid name would fail the
    // letter-and-digit test and a name of blanks alone would not count as empty.
    TrimOperationControls(controls);
    profile.SetSetReadToSpamMail(controls.setReadToSpam);
    profile.SetDontCheckDbOnStart(controls.dontCheckDbOnStart);
    profile.SetDisableBeforeMsgbox(controls.disableBeforeMsgbox);
    profile.SetDisableResultMsgbox(controls.disableResultMsgbox);
    profile.SetAddToAddrToWhiteListOnSend(controls.addRecipientsOnSend);
    profile.SetDontRemoveSpamHeader(controls.dontRemoveSpamHeader);
    profile.SetRemoveSpamFromWhiteList(controls.removeSpamFromWhiteList);

    const PageMessage failed =
        CheckOperationValues(controls.spamAction, profile.GetSpamFolder(), controls.headerName, controls.headerBody);
    if (failed.id != 0) {
        ShowPageMessage(page, pageWindow, LoadMessage(failed.id, failed.argument), ui::Icon::Information);
    }
    // Stored whatever the checks gave; the setters keep the first 30 bytes.
    profile.SetSpamHeaderFieldName(controls.headerName);
    profile.SetSpamHeaderFieldBody(controls.headerBody);
    return failed.id == 0;
}

// The backslash count relies on `dataFolder` ending with a backslash. With "C:\Mail\", the choice
// "C:\Mail\box\inbox" leaves "box\inbox\" with two backslashes and goes on to the display name;
// "C:\Mail\box" leaves "box\" with one and is refused as the mailbox itself.
SpamFolderChoice ChooseSpamFolderFromPath(const HostInterface& host, const std::string& dataFolder,
                                          const std::string& chosenPath) {
    SpamFolderChoice choice;
    if (chosenPath.size() < dataFolder.size() ||
        !cp932::EqualsNoCase(std::string_view(chosenPath).substr(0, dataFolder.size()), dataFolder)) {
        choice.messageId = IDS_OPERATION_FOLDER_UNAVAILABLE;
        return choice;
    }
    const std::string relative = chosenPath.substr(dataFolder.size()) + "\\";

    int backslashes = 0;
    // Steps by whole characters because the second byte of a CP932 character can be 0x5C, the code
    // of the backslash. A byte walk would count it as a separator and could let a mailbox through
    // as a folder.
    for (std::size_t pos = 0; pos < relative.size(); pos += cp932::CharLength(relative, pos)) {
        if (relative[pos] == '\\') ++backslashes;
    }
    if (backslashes <= 1) {
        choice.messageId = IDS_OPERATION_CHOOSE_A_FOLDER;
        return choice;
    }

    choice.displayName = FolderDisplayName(host, relative);
    if (choice.displayName.empty()) {
        choice.messageId = IDS_OPERATION_FOLDER_DISPLAY_NAME_UNAVAILABLE;
        return choice;
    }
    // Set only after the last check, so a refused choice carries no path.
    choice.relativePath = relative;
    return choice;
}

std::optional<SpamFolderChoice> ChooseMailFolder(SettingsPageState& page, ui::WindowHandle pageWindow,
                                                const std::string& current, unsigned promptId) {
    SettingsWorkingCopy& copy = *page.copy;
    std::string initialFolder;
    // Without a current folder the chooser gets an empty start folder.
    if (!current.empty()) initialFolder = Util::CutToBytes(copy.dataFolder + current, 1039);

    std::string chosen;
    const ui::FolderChooserResult result = RunFolderChooser(*page.userInterface, *copy.host, copy.dataFolder,
                                                            initialFolder, pageWindow, LoadMessage(promptId), chosen);
    // Every result but Ok ends here without a message, so the caller sees the same empty result as
    // for a refused folder.
    if (result != ui::FolderChooserResult::Ok) return std::nullopt;

    const SpamFolderChoice choice = ChooseSpamFolderFromPath(*copy.host, copy.dataFolder, chosen);
    if (choice.messageId != 0) {
        // Picking the mailbox itself is shown as a hint; the other two refusals are shown as
        // errors.
        const ui::Icon icon =
            choice.messageId == IDS_OPERATION_CHOOSE_A_FOLDER ? ui::Icon::Information : ui::Icon::Error;
        ShowPageMessage(page, pageWindow, LoadMessage(choice.messageId), icon);
        return std::nullopt;
    }
    return choice;
}

bool ChooseSpamFolder(OperationControls& controls, SettingsPageState& page, ui::WindowHandle pageWindow) {
    const std::optional<SpamFolderChoice> choice = ChooseMailFolder(
        page, pageWindow, page.copy->kestroProfile.GetSpamFolder(), IDS_OPERATION_SPAM_FOLDER_PROMPT);
    if (!choice) return false;
    controls.spamFolderDisplayName = choice->displayName;
    // Goes into the working copy at once, not at the apply, so the next run of the chooser starts
    // from this folder.
    page.copy->kestroProfile.SetSpamFolder(choice->relativePath);
    return true;
}

void EditBsfilterConfig(const SettingsWorkingCopy& copy, bool ctrlHeld, platform::Programs& programs) {
    std::string editor = "notepad.exe";
    if (ctrlHeld) {
        // When no program is associated with ".txt", Notepad stays the editor even with Ctrl held.
        const std::string associated = programs.FindAssociatedProgram(".txt");
        if (!associated.empty()) editor = associated;
    }
    char commandLine[1040];
    // Both paths are quoted so that a blank in either does not split it into two arguments.
    std::snprintf(commandLine, sizeof commandLine, "\"%s\" \"%s\"", editor.c_str(), copy.bsfilterConfig.c_str());
    // A failed start is not reported: the user sees that no editor came.
    programs.StartProgram(commandLine, copy.workFolder);
}

BsfilterFiles BsfilterFilesOf(const SettingsWorkingCopy& copy) {
    // The values are passed by position, so their order must match BsfilterFiles: work folder,
    // configuration, database.
    return BsfilterFiles{copy.workFolder, copy.bsfilterConfig, copy.bsfilterDb};
}
