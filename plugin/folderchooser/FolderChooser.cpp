/*
 * Runs one folder choice with a chooser that lives only for this call, so no tree or selection
 * carries over to the next. Any result other than Ok empties `selectedFolder`, whatever the caller
 * had in it.
 */
#include "folderchooser/FolderChooser.h"

#include "folderchooser/BrowseBeckyFolderDlg2.h"

ui::FolderChooserResult RunFolderChooser(ui::Dialogs& dialogs, const HostInterface& host,
                                         const std::string& rootFolder, const std::string& initialFolder,
                                         ui::WindowHandle owner, const std::string& prompt,
                                         std::string& selectedFolder) {
    CBrowseBeckyFolderDlg2 chooser(host);
    const ui::FolderChooserResult result = chooser.DoModal(dialogs, rootFolder, initialFolder, owner, prompt);
    selectedFolder = result == ui::FolderChooserResult::Ok ? chooser.SelectedFolder() : std::string();
    return result;
}
