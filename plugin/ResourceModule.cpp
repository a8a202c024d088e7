/*
 * Decides which module supplies the user-interface texts and holds the handles that the rest of
 * the plug-in reads. The language and the user's choice give an ordered list of folders, and the
 * first library there with the plug-in's exact version wins; otherwise the own module serves.
 * g_ownModule must be set before LoadResourceModule runs, and FreeResourceModule undoes that load.
 */
#include "ResourceModule.h"

#include "platform/Module.h"

#include <algorithm>
#include <cstdio>
#include <utility>

platform::ModuleHandle g_ownModule = nullptr;
platform::ModuleHandle g_resourceModule = nullptr;

namespace {

// The low ten bits of a language identifier are its primary language: 1033 (0x409) and 2057
// (0x809) both give 0x09, English.
constexpr unsigned kPrimaryLanguageMask = 0x3ff;
constexpr unsigned kEnglish = 0x09;
constexpr unsigned kJapanese = 0x11;
constexpr unsigned kUsEnglish = 1033;

bool IsPrimary(unsigned language, unsigned primary) { return (language & kPrimaryLanguageMask) == primary; }

std::string ProductVersion(platform::ModuleHandle module) {
    std::string version;
    platform::ReadVersionValue(module, "ProductVersion", version);
    return version;
}

// Keeps the order and skips repeats, so for language 1033 the same library is not tried twice.
void AddFolder(std::vector<unsigned>& folders, unsigned folder) {
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
}

}  // namespace

std::vector<unsigned> LanguageLibraryFolders(unsigned language, LanguageChoice choice) {
    std::vector<unsigned> folders;
    switch (choice) {
        case LanguageChoice::Japanese:
            break;
        case LanguageChoice::English:
            // Language 2057 gives 2057, then 1033; language 1041 gives 1033 alone.
            if (IsPrimary(language, kEnglish)) AddFolder(folders, language);
            AddFolder(folders, kUsEnglish);
            break;
        case LanguageChoice::Auto:
            // Without this, an unknown language would add folder "0" and then 1033.
            if (language == 0) break;
            AddFolder(folders, language);
            if (!IsPrimary(language, kJapanese)) AddFolder(folders, kUsEnglish);
            break;
    }
    return folders;
}

ResourceModuleChoice ChooseResourceModule(const std::string& pluginFolder, unsigned language, LanguageChoice choice,
                                          platform::ModuleHandle ownModule, const std::string& ownVersion,
                                          const LanguageLibraryAccess& access) {
    ResourceModuleChoice chosen;
    chosen.module = ownModule;
    for (unsigned folder : LanguageLibraryFolders(language, choice)) {
        char path[1100];
        std::snprintf(path, sizeof path, "%s\\%u\\Resource.dll", pluginFolder.c_str(), folder);
        platform::ModuleHandle library = access.load(path);
        // A library that cannot be loaded is passed over without an entry in the refused list.
        if (!library) continue;
        // A library left from another release may lack texts this one shows,
        // or give them other format arguments.
        const std::string version = access.version(library);
        if (version == ownVersion) {
            chosen.module = library;
            break;
        }
        access.release(library);
        chosen.refused.push_back({path, version, ownVersion});
    }
    return chosen;
}

std::vector<RefusedResourceLibrary> LoadResourceModule(const std::string& pluginFolder, LanguageChoice choice) {
    unsigned language = platform::UserDefaultUILanguage();
    if (language == 0) language = platform::UserDefaultLanguage();
    const LanguageLibraryAccess access{platform::LoadLibraryAt, ProductVersion, platform::FreeLibraryHandle};
    ResourceModuleChoice chosen =
        ChooseResourceModule(pluginFolder, language, choice, g_ownModule, ProductVersion(g_ownModule), access);
    g_resourceModule = chosen.module;
    // A member of a local is not moved on return by itself; std::move spares the copy.
    return std::move(chosen.refused);
}

void FreeResourceModule() {
    // The own module was not loaded here, so it must not be released here. Clearing the handle
    // makes a second call harmless and sends LoadMessage to g_ownModule.
    if (g_resourceModule && g_resourceModule != g_ownModule) platform::FreeLibraryHandle(g_resourceModule);
    g_resourceModule = nullptr;
}
