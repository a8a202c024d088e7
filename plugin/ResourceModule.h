#pragma once

#include "platform/Module.h"

#include <string>
#include <vector>

/// The module the plug-in's own resources are in, and the module that
/// user-interface resources are looked up in first (a language resource
/// library, or the own module).
extern platform::ModuleHandle g_ownModule;
extern platform::ModuleHandle g_resourceModule;

/// A language library that loaded but was not taken, because its version
/// differs from the plug-in's. Start-up logs it once the log is set up.
struct RefusedResourceLibrary {
    std::string path;
    std::string version;
    std::string ownVersion;
};

/// The folders, below the plug-in's folder, that the library for `language`
/// (a Windows language identifier) is looked for in, in order: the
/// language's own, then, for any English other than US English, "1033",
/// where the English library is installed.
std::vector<unsigned> LanguageLibraryFolders(unsigned language);

/// Loads the language resource library "%s\%u\Resource.dll" below
/// `pluginFolder` for the user's language; without one, or with one whose
/// "ProductVersion" differs from the plug-in's, the own module serves. The
/// libraries refused for their version.
std::vector<RefusedResourceLibrary> LoadResourceModule(const std::string& pluginFolder);

/// Releases the language resource library, if one was loaded.
void FreeResourceModule();
