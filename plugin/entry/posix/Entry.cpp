#include "DllMain.h"

// Linux has no loader hook that can refuse a load: the host calls these right
// after loading the library and before unloading it, with DllMain's meaning.

extern "C" __attribute__((visibility("default"))) int TolvaneProcessAttach(void* ownModule) {
    return OnProcessAttach(ownModule) ? 1 : 0;
}

extern "C" __attribute__((visibility("default"))) void TolvaneProcessDetach() { OnProcessDetach(); }
