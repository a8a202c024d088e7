/*
 * Runs the folder dialog modally and hands back its result with the chosen path.
 */
#include "settings/FolderChooser.h"

#include "settings/BrowseBeckyFolderDlg2.h"

int RunFolderChooser(const HostInterface& host, const std::string& rootFolder, const std::string& initialFolder,
                     ui::WindowHandle owner, const std::string& prompt, std::string& selectedFolder) {
    CBrowseBeckyFolderDlg2 chooser(host);
    const int result = chooser.DoModal(rootFolder, initialFolder, owner, prompt);
    // Any result but 1 empties the caller's string, so an earlier path does not survive a cancel.
    selectedFolder = result == 1 ? chooser.SelectedFolder() : std::string();
    return result;
}
