#pragma once

#include <windows.h>

namespace ui {

/// The module that holds resource `id` of `type` (RT_DIALOG, RT_GROUP_ICON,
/// RT_BITMAP): the language resource module when it has one, else the
/// plug-in's own module.
HMODULE ResourceModuleFor(int id, LPCSTR type);

/// The module that holds dialog template `dialogId`.
inline HMODULE DialogTemplateModule(int dialogId) { return ResourceModuleFor(dialogId, RT_DIALOG); }

}  // namespace ui
