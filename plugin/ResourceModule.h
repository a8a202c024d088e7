#pragma once

#include "platform/Module.h"

/// The module the plug-in's own resources are in, and the module that
/// user-interface resources are looked up in first (a language resource
/// library, or the own module).
extern platform::ModuleHandle g_ownModule;
extern platform::ModuleHandle g_resourceModule;

/// Loads the language resource library "%s\%u\Resource.dll" below
/// `pluginFolder` for the user's language; without one the own module serves.
void LoadResourceModule(const std::string& pluginFolder);

/// Releases the language resource library, if one was loaded.
void FreeResourceModule();
