#include "settings/FolderChooser.h"

// Not built yet: the chooser answers cancel.
int RunFolderChooser(const HostInterface&, const std::string&, const std::string&, ui::WindowHandle,
                     const std::string&, std::string& selectedFolder) {
    selectedFolder.clear();
    return 2;
}
