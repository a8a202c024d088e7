#include "HostWindow.h"

#include "ui/MenuModel.h"

namespace hostsim {

void* MainWindow() { return nullptr; }

int RunFromMessageLoop(const std::function<int()>& work) { return work(); }

std::string ForegroundAfterCommand() { return std::string(); }

int WithSystemMenu(ui::Menu& menu, const std::function<int(void* handle)>& init) { return init(&menu); }

bool StartWindowWatcher(const std::string&, void*, std::string& error) {
    error = "this build shows no windows";
    return false;
}

bool WatcherShowsMenu() { return false; }

void StopWindowWatcher() {}

}  // namespace hostsim
