#pragma once

#include <functional>
#include <string>

// The host's windows: its main window, its user-interface thread's message
// loop, and a watcher that answers the windows the plug-in shows as a test
// script says. Real windows on Windows; on Linux there are none.
namespace hostsim {

/// The host's main window, made by the first call (on the host's
/// user-interface thread); null where there are no windows.
void* MainWindow();

/// Runs `work` from inside the host's message loop on this thread, as the
/// host runs a command picked from a menu, and returns its result once the
/// loop has ended.
int RunFromMessageLoop(const std::function<int()>& work);

/// Starts a thread that waits for each window the script names, in order,
/// prints what it shows and answers it (see win32/WatchScript.cpp); false
/// with a reason where it cannot.
bool StartWindowWatcher(const std::string& scriptPath, std::string& error);

/// Stops the watcher, reporting the script lines whose windows never came.
void StopWindowWatcher();

}  // namespace hostsim
