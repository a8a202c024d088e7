#include "ResourceModule.h"

#include "platform/Module.h"

#include <cstdio>

platform::ModuleHandle g_ownModule = nullptr;
platform::ModuleHandle g_resourceModule = nullptr;

namespace {

constexpr unsigned kPrimaryLanguageMask = 0x3ff;
constexpr unsigned kEnglish = 0x09;
constexpr unsigned kUsEnglish = 1033;

std::string ProductVersion(platform::ModuleHandle module) {
    std::string version;
    platform::ReadVersionValue(module, "ProductVersion", version);
    return version;
}

}  // namespace

std::vector<unsigned> LanguageLibraryFolders(unsigned language) {
    if (language == 0) return {};
    std::vector<unsigned> folders{language};
    if ((language & kPrimaryLanguageMask) == kEnglish && language != kUsEnglish) folders.push_back(kUsEnglish);
    return folders;
}

std::vector<RefusedResourceLibrary> LoadResourceModule(const std::string& pluginFolder) {
    g_resourceModule = g_ownModule;
    unsigned language = platform::UserDefaultUILanguage();
    if (language == 0) language = platform::UserDefaultLanguage();
    std::vector<RefusedResourceLibrary> refused;
    const std::string ownVersion = ProductVersion(g_ownModule);
    for (unsigned folder : LanguageLibraryFolders(language)) {
        char path[1100];
        std::snprintf(path, sizeof path, "%s\\%u\\Resource.dll", pluginFolder.c_str(), folder);
        platform::ModuleHandle library = platform::LoadLibraryAt(path);
        if (!library) continue;
        // A library left from another release may lack texts this one shows,
        // or give them other format arguments.
        const std::string version = ProductVersion(library);
        if (version == ownVersion) {
            g_resourceModule = library;
            break;
        }
        platform::FreeLibraryHandle(library);
        refused.push_back({path, version, ownVersion});
    }
    return refused;
}

void FreeResourceModule() {
    if (g_resourceModule && g_resourceModule != g_ownModule) platform::FreeLibraryHandle(g_resourceModule);
    g_resourceModule = nullptr;
}
