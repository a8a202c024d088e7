#pragma once

#include <functional>
#include <string>

// The host's windows: its main window, its user-interface thread's message
// loop, and a watcher that answers the windows the plug-in shows as a test
// script says. Real windows on Windows; on Linux there are none. The one
// main window the plug-in is given, and that everything here works with, is
// HostState::mainWindow (HostState.h).
namespace hostsim {

class MenuTree;

/// Makes and shows a real main window on this thread, the host's
/// user-interface thread; null where there are no windows. `main` calls it
/// once, for --watch, and makes it HostState::mainWindow.
void* CreateMainWindow();

/// Runs `work` from inside the message loop of HostState::mainWindow on this
/// thread, as the host runs a command picked from a menu, and returns its
/// result once the loop has ended.
int RunFromMessageLoop(const std::function<int()>& work);

/// Which window is the foreground one once a command has returned ("main"
/// for HostState::mainWindow, "other", or "none"), after the messages that
/// activation sends have been let in; empty where the main window is no real
/// window.
std::string ForegroundAfterCommand();

/// Calls `init` with the context menu in the form this build's plug-in
/// takes, `menu` holding the host's own items: on Windows a real menu made
/// from `menu` and read back into it afterwards; elsewhere `menu` itself,
/// as the HostMenu the plug-in inserts into.
int WithSystemMenu(MenuTree& menu, const std::function<int(void* handle)>& init);

/// Starts a thread that waits for each window the script names, in order,
/// prints what it shows and answers it (see win32/WatchScript.cpp); false
/// with a reason where it cannot. HostState::mainWindow must be made first,
/// on this thread: a window belongs to the thread that makes it, and one made
/// by the watcher would never see the message that runs the verb.
bool StartWindowWatcher(const std::string& scriptPath, std::string& error);

/// Whether the watcher's script asks for the context menu to be shown.
bool WatcherShowsMenu();

/// Stops the watcher, reporting the script lines whose windows never came.
void StopWindowWatcher();

}  // namespace hostsim
