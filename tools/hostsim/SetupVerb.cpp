/*
 * Looks the plug-in's settings callback up by name, calls it once with the host's main window, and
 * reports success by its presence alone, not by the number it returns.
 */
#include "SetupVerb.h"

#include "HostPlatform.h"
#include "HostState.h"

#include <cstdio>

namespace hostsim {

bool RunPluginSetup(Plugin* plugin) {
    using SetupCallback = int(TOLVANE_HOST_CALL*)(void* parent);
    auto setup = reinterpret_cast<SetupCallback>(FindCallback(plugin, "BKC_OnPlugInSetup"));
    if (!setup) {
        std::printf("no BKC_OnPlugInSetup\n");
        return false;
    }
    std::printf("BKC_OnPlugInSetup returned %d\n", setup(Host().mainWindow));
    return true;
}

}  // namespace hostsim
