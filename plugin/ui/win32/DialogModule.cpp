#include "ui/win32/DialogModule.h"

#include "ResourceModule.h"

namespace ui {

HMODULE ResourceModuleFor(int id, LPCSTR type) {
    auto* resourceModule = static_cast<HMODULE>(g_resourceModule);
    if (resourceModule && FindResourceA(resourceModule, MAKEINTRESOURCEA(id), type)) return resourceModule;
    return static_cast<HMODULE>(g_ownModule);
}

}  // namespace ui
