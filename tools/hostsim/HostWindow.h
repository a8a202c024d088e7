#pragma once

#include <functional>
#include <string>

// The host's windows: its main window, its user-interface thread's message
// loop, and a watcher that answers the windows the plug-in shows as a test
// script says. Real windows on Windows; on Linux there are none.
namespace ui {
struct Menu;
}

namespace hostsim {

/// The host's main window, made by the first call (on the host's
/// user-interface thread); null where there are no windows.
void* MainWindow();

/// Runs `work` from inside the host's message loop on this thread, as the
/// host runs a command picked from a menu, and returns its result once the
/// loop has ended.
int RunFromMessageLoop(const std::function<int()>& work);

/// Which window is the foreground one once a command has returned ("main"
/// for the host's, "other", or "none"), after the messages that activation
/// sends have been let in; empty where there are no windows.
std::string ForegroundAfterCommand();

/// Calls `init` with the context menu in the form this build's plug-in
/// takes, `menu` holding the host's own items: on Windows a real menu made
/// from `menu` and read back into it afterwards; elsewhere `menu` itself.
int WithSystemMenu(ui::Menu& menu, const std::function<int(void* handle)>& init);

/// Starts a thread that waits for each window the script names, in order,
/// prints what it shows and answers it (see win32/WatchScript.cpp); false
/// with a reason where it cannot. `mainWindow` is the host's main window,
/// already made: a window belongs to the thread that makes it, and one made
/// by the watcher would never see the message that runs the verb.
bool StartWindowWatcher(const std::string& scriptPath, void* mainWindow, std::string& error);

/// Whether the watcher's script asks for the context menu to be shown.
bool WatcherShowsMenu();

/// Stops the watcher, reporting the script lines whose windows never came.
void StopWindowWatcher();

}  // namespace hostsim
