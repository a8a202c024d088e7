#pragma once

#include "archive/DatabaseArchiveCommands.h"
#include "platform/Programs.h"
#include "settings/SettingsSheet.h"

#include <optional>
#include <string>

// The operation page: what is done with spam, the spam folder, the added
// header and the switches. The page's window moves these values between its
// controls and the functions below.

/// The values of the page's controls.
struct OperationControls {
    /// The selected radio's action: GoTrash, NoMove, GoFolder or AddHeader.
    int spamAction = 0;
    std::string spamFolderDisplayName;
    bool sameRelativeFolder = false;
    std::string headerName;
    std::string headerBody;
    bool setReadToSpam = false;
    bool dontCheckDbOnStart = false;
    bool disableBeforeMsgbox = false;
    bool disableResultMsgbox = false;
    bool addRecipientsOnSend = false;
    bool dontRemoveSpamHeader = false;
    bool removeSpamFromWhiteList = false;
    std::string bsfilterConfigPath;
    std::string bsfilterNote;
};

/// The controls as the page opens with. A spam folder the host no longer
/// names is forgotten: the working copy's folder becomes empty.
OperationControls FillOperationControls(SettingsWorkingCopy& copy);

/// Whether the folder's edit, its button and the same-position switch are
/// usable: only with the action that moves spam to a folder.
inline bool FolderControlsEnabled(int spamAction) { return spamAction == 2; }

/// A message of the string table and its one number argument (0 for none);
/// id 0 means no message.
struct PageMessage {
    unsigned id = 0;
    int argument = 0;
};

/// The first check the page's values fail, or id 0. The header name and body
/// are checked only with the action that adds the header: not empty, single-byte
/// letters and digits only, at most 30 bytes.
PageMessage CheckOperationValues(int spamAction, const std::string& spamFolder, const std::string& headerName,
                                 const std::string& headerBody);

/// The header edits as they are stored: trimmed. The page shows them before
/// its checks, so that a box never sits over text that is not what was stored.
void TrimOperationControls(OperationControls& controls);

/// The page's apply: trims the header edits (TrimOperationControls), stores every value into the working copy and checks
/// them. A failed check is shown in a box titled with the page's caption,
/// owned by `page`; false then, and the sheet stays open on the page.
bool ApplyOperationPage(OperationControls& controls, SettingsPageState& page, ui::WindowHandle pageWindow);

/// What a folder chosen in the folder chooser gives.
struct SpamFolderChoice {
    /// 0 when the folder is taken, else the message to show (2204 to 2206).
    unsigned messageId = 0;
    std::string relativePath;  ///< below the data folder, ends with `\`
    std::string displayName;
};

/// The rules for a chosen folder: it must lie below `dataFolder` (compared
/// without regard to case), be a folder inside a mailbox, not the mailbox
/// itself, and have a display name from the host.
SpamFolderChoice ChooseSpamFolderFromPath(const HostInterface& host, const std::string& dataFolder,
                                          const std::string& chosenPath);

/// A folder button's chooser: runs the folder chooser from `current` (below
/// the data folder) with the prompt `promptId`, and checks the choice
/// (ChooseSpamFolderFromPath), showing a refused one in a box titled with the
/// page's caption. Nothing when the user cancelled or the folder was refused.
std::optional<SpamFolderChoice> ChooseMailFolder(SettingsPageState& page, ui::WindowHandle pageWindow,
                                                const std::string& current, unsigned promptId);

/// The folder button: runs the folder chooser from the current spam folder,
/// and on a valid choice stores it into the working copy and the display name
/// into `controls`. True when the folder changed.
bool ChooseSpamFolder(OperationControls& controls, SettingsPageState& page, ui::WindowHandle pageWindow);

/// The edit button: opens bsfilter's configuration file in "notepad.exe", or,
/// when the user held Ctrl down while clicking (`ctrlHeld`), in the program
/// the system opens ".txt" files with.
void EditBsfilterConfig(const SettingsWorkingCopy& copy, bool ctrlHeld, platform::Programs& programs);

/// The files the backup and restore buttons act on.
BsfilterFiles BsfilterFilesOf(const SettingsWorkingCopy& copy);
