/*
 * Supplies the window functions for a build that shows nothing: work runs directly on the caller's
 * thread, the menu tree itself serves as the menu handle, and StartWindowWatcher fails with a
 * message.
 */
#include "HostWindow.h"

#include "MenuTree.h"

namespace hostsim {

void* CreateMainWindow() { return nullptr; }

int RunFromMessageLoop(const std::function<int()>& work) { return work(); }

std::string ForegroundAfterCommand() { return std::string(); }

int WithSystemMenu(MenuTree& menu, const std::function<int(void* handle)>& init) {
    return init(static_cast<HostMenu*>(&menu));
}

bool StartWindowWatcher(const std::string&, std::string& error) {
    error = "this build shows no windows";
    return false;
}

bool WatcherShowsMenu() { return false; }

void StopWindowWatcher() {}

}  // namespace hostsim
