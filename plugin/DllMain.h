#pragma once

#include "platform/Module.h"

// What the system loader's attach and detach notifications do. The Windows
// build calls these from DllMain; on Linux the stand-in host calls them right
// after loading and before unloading the library.

/// Binds the host, checks its version and starts the plug-in; false refuses the load.
bool OnProcessAttach(platform::ModuleHandle ownModule);

void OnProcessDetach();
