#pragma once

#include <windows.h>

/// The module that holds dialog template `dialogId`: the language resource
/// module when it has one, else the plug-in's own module.
HMODULE DialogTemplateModule(int dialogId);
