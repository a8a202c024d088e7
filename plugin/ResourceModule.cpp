/*
 * Chooses the module that supplies the user-interface texts. g_ownModule must be set before
 * loading, since it is the fallback.
 */
#include "ResourceModule.h"

#include "platform/Module.h"

#include <cstdio>

platform::ModuleHandle g_ownModule = nullptr;
platform::ModuleHandle g_resourceModule = nullptr;

void LoadResourceModule(const std::string& pluginFolder) {
    g_resourceModule = g_ownModule;
    unsigned language = platform::UserDefaultUILanguage();
    // A language of 0 means none was reported; after both queries the own module stays in use.
    if (language == 0) language = platform::UserDefaultLanguage();
    if (language == 0) return;
    char path[1100];
    // The language is written in decimal: 1041, Japanese, gives the subfolder "1041".
    std::snprintf(path, sizeof path, "%s\\%u\\Resource.dll", pluginFolder.c_str(), language);
    if (platform::ModuleHandle library = platform::LoadLibraryAt(path)) g_resourceModule = library;
}

void FreeResourceModule() {
    // The own module was not loaded here, so it must not be released here.
    if (g_resourceModule && g_resourceModule != g_ownModule) platform::FreeLibraryHandle(g_resourceModule);
    g_resourceModule = nullptr;
}
