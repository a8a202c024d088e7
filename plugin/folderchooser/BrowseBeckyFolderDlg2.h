#pragma once

#include "ui/Dialogs.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

struct HostInterface;

/// The names of the folders directly below `path` (no trailing `\`), in the
/// order the file system lists them; a path that cannot be listed has none.
using SubFolderLister = std::function<std::vector<std::string>(const std::string& path)>;

/// The sub-folders of `path` on disk.
std::vector<std::string> ListSubFolders(const std::string& path);

/// The folder chooser: the host's mailboxes and folders below its data folder
/// as a tree, from which the user picks one folder. It is the chooser's
/// logic; the window, an object of ui/win32's dialog base, carries it.
///
/// How it works: the tree holds what is on disk, named by the host where the
/// host has a name (mailboxes and "!" folders) and by the folder's own name
/// otherwise. It is filled lazily, two levels below each item the user
/// expands, so every shown item already knows whether it has children; at
/// opening the path down to the initial folder is filled too, and that folder
/// selected. `m_itemsByPath` remembers every folder met, shown or hidden, so a
/// folder is never inserted twice and a hidden one stays hidden with
/// everything below it.
class CBrowseBeckyFolderDlg2 : public ui::FolderChooser {
public:
    explicit CBrowseBeckyFolderDlg2(const HostInterface& host, SubFolderLister listSubFolders = ListSubFolders);

    /// Shows the chooser over `owner` through `dialogs`. After OK,
    /// `SelectedFolder()` is the full path of the chosen folder, empty when
    /// nothing was selected.
    ui::FolderChooserResult DoModal(ui::Dialogs& dialogs, const std::string& rootFolder,
                                    const std::string& initialFolder, ui::WindowHandle owner,
                                    const std::string& prompt);

    /// What DoModal stores before showing: the folders without a final `\`.
    void Prepare(const std::string& rootFolder, const std::string& initialFolder, const std::string& prompt);

    std::string Prompt() const override { return m_prompt; }
    void OnOpen(ui::TreeView& tree) override;
    void OnExpanded(ui::TreeView& tree, ui::TreeItem item) override;
    void OnOk(ui::TreeItem selected) override;

    /// Inserts the folders below `path` under `parent` and, while `depth` is
    /// above 0 or `path` leads to the initial folder, the folders below them.
    void FillFolderLevel(ui::TreeView& tree, const std::string& path, ui::TreeItem parent, int depth);

    const std::string& SelectedFolder() const { return m_selectedFolder; }
    /// Every folder met so far by its full path; null for one not shown.
    const std::map<std::string, ui::TreeItem>& ItemsByPath() const { return m_itemsByPath; }

private:
    /// The text of the item for `name` at `full` below `parent`; empty hides it.
    std::string ItemText(const ui::TreeView& tree, const std::string& full, const std::string& name,
                         ui::TreeItem parent) const;

    const HostInterface& m_host;
    SubFolderLister m_listSubFolders;
    std::string m_rootFolder;
    std::string m_initialFolder;
    std::string m_prompt;
    std::map<std::string, ui::TreeItem> m_itemsByPath;
    std::string m_selectedFolder;
};

namespace detail {

/// The item text made of the host's display name of a folder: below the
/// mailbox level only what follows the first "]" and then the last "/";
/// trimmed of blanks.
std::string FolderItemText(const std::string& displayName, bool belowMailboxes);

}  // namespace detail
