#pragma once

#include "ui/UserInterface.h"

#include <string>

struct HostInterface;

/// Lets the user pick one of the host's folders from a tree of the mailboxes
/// and folders below `rootFolder`, with `initialFolder` (a full path, may be
/// empty) selected at opening. Answers 1 for OK, 2 for cancel and -1 when the
/// chooser cannot be shown; after OK `selectedFolder` holds the full path of
/// the chosen folder, empty when the user pressed OK with nothing selected.
int RunFolderChooser(const HostInterface& host, const std::string& rootFolder, const std::string& initialFolder,
                     ui::WindowHandle owner, const std::string& prompt, std::string& selectedFolder);
