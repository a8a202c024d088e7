#pragma once

// The host's "plug-in settings" command.
namespace hostsim {

struct Plugin;

/// Calls the plug-in's BKC_OnPlugInSetup with the host's main window as the
/// parent, on this thread (the host's user-interface thread), and prints what
/// it returned. False when the plug-in has no BKC_OnPlugInSetup.
bool RunPluginSetup(Plugin* plugin);

}  // namespace hostsim
