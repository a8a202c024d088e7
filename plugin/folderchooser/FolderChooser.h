#pragma once

#include "ui/Dialogs.h"

#include <string>

struct HostInterface;

/// Lets the user pick one of the host's folders from a tree of the mailboxes
/// and folders below `rootFolder`, with `initialFolder` (a full path, may be
/// empty) selected at opening, shown through `dialogs`. After OK
/// `selectedFolder` holds the full path of the chosen folder, empty when the
/// user pressed OK with nothing selected.
ui::FolderChooserResult RunFolderChooser(ui::Dialogs& dialogs, const HostInterface& host,
                                         const std::string& rootFolder, const std::string& initialFolder,
                                         ui::WindowHandle owner, const std::string& prompt,
                                         std::string& selectedFolder);
