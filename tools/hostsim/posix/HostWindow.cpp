#include "HostWindow.h"

namespace hostsim {

void* MainWindow() { return nullptr; }

int RunFromMessageLoop(const std::function<int()>& work) { return work(); }

bool StartWindowWatcher(const std::string&, std::string& error) {
    error = "this build shows no windows";
    return false;
}

void StopWindowWatcher() {}

}  // namespace hostsim
