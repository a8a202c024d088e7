#include "ui/win32/DialogModule.h"

#include "ResourceModule.h"

HMODULE DialogTemplateModule(int dialogId) {
    auto* resourceModule = static_cast<HMODULE>(g_resourceModule);
    if (resourceModule && FindResourceA(resourceModule, MAKEINTRESOURCEA(dialogId), MAKEINTRESOURCEA(5))) {
        return resourceModule;
    }
    return static_cast<HMODULE>(g_ownModule);
}
