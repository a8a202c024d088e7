#pragma once

#include "config/LanguageSetting.h"
#include "platform/Module.h"

#include <functional>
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

/// The folders, below the plug-in's folder, that a language library is
/// looked for in, in order, for the user's user-interface `language` (a
/// Windows language identifier, 0 when unknown) and the user's `choice`.
/// Auto: the language's own folder, then, for any language but Japanese,
/// "1033", where the English library is installed. English: "1033", after
/// the language's own folder when that is an English one. Japanese, and Auto
/// with an unknown language: none, the plug-in's own resources serve.
std::vector<unsigned> LanguageLibraryFolders(unsigned language, LanguageChoice choice);

/// How language libraries are opened: a handle or null, the "ProductVersion"
/// of an opened one, and its release. Tests give their own.
struct LanguageLibraryAccess {
    std::function<platform::ModuleHandle(const std::string& path)> load;
    std::function<std::string(platform::ModuleHandle)> version;
    std::function<void(platform::ModuleHandle)> release;
};

/// The resource module chosen, and the libraries refused on the way.
struct ResourceModuleChoice {
    platform::ModuleHandle module = nullptr;
    std::vector<RefusedResourceLibrary> refused;
};

/// Tries "%s\%u\Resource.dll" below `pluginFolder` for each folder of
/// LanguageLibraryFolders in turn and takes the first library whose version
/// is `ownVersion`; a library of another version is released and refused.
/// Without one, `ownModule`.
ResourceModuleChoice ChooseResourceModule(const std::string& pluginFolder, unsigned language, LanguageChoice choice,
                                          platform::ModuleHandle ownModule, const std::string& ownVersion,
                                          const LanguageLibraryAccess& access);

/// Sets g_resourceModule for the user's language and `choice`, as
/// ChooseResourceModule says. The libraries refused for their version.
std::vector<RefusedResourceLibrary> LoadResourceModule(const std::string& pluginFolder, LanguageChoice choice);

/// Releases the language resource library, if one was loaded.
void FreeResourceModule();
