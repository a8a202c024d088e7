#include "platform/Module.h"

#include "PathTranslation.h"

#include <dlfcn.h>
#include <link.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

// Here a module handle is what dlopen returned. A module's resources are
// served by two functions it exports, made at build time from the same
// resource scripts as the Windows resources.
namespace platform {

namespace {
using StringLookup = const char* (*)(unsigned id);
using VersionLookup = const char* (*)(const char* name);

// Language identifiers of the locale the process runs in, as Windows numbers them.
unsigned LanguageFromEnvironment() {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        if (std::strncmp(value, "ja", 2) == 0) return 0x0411;
        if (std::strncmp(value, "en", 2) == 0) return 0x0409;
        return 0;
    }
    return 0;
}
}  // namespace

SysResult GetModuleFileNameOf(ModuleHandle module, std::string& fileName) {
    link_map* map = nullptr;
    if (!module || dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) {
        return SysResult::Failure(ENOENT);
    }
    char* full = realpath(map->l_name, nullptr);
    if (!full) return SysResult::Failure(errno);
    fileName = detail::FromNativePath(full);
    std::free(full);
    return SysResult::Success();
}

ModuleHandle LoadLibraryAt(const std::string& path) {
    return dlopen(detail::ToNativePath(path).c_str(), RTLD_NOW | RTLD_LOCAL);
}

void FreeLibraryHandle(ModuleHandle module) {
    if (module) dlclose(module);
}

void* FindMainProgramFunction(const char* name) {
    void* mainProgram = dlopen(nullptr, RTLD_NOW);
    if (!mainProgram) return nullptr;
    void* function = dlsym(mainProgram, name);
    dlclose(mainProgram);
    return function;
}

ModuleHandle MainProgramModule() {
    // The main program stays loaded for the whole process, so the handle is
    // not closed; dlsym on it serves the program's exported resource table.
    return dlopen(nullptr, RTLD_NOW);
}

unsigned UserDefaultUILanguage() { return LanguageFromEnvironment(); }

unsigned UserDefaultLanguage() { return LanguageFromEnvironment(); }

bool LoadResourceString(ModuleHandle module, unsigned id, std::string& text) {
    auto lookup = reinterpret_cast<StringLookup>(dlsym(module, "TolvaneResourceString"));
    const char* found = lookup ? lookup(id) : nullptr;
    if (!found || !*found) return false;
    text = found;
    return true;
}

bool ReadVersionValue(ModuleHandle module, const char* name, std::string& value) {
    auto lookup = reinterpret_cast<VersionLookup>(dlsym(module, "TolvaneVersionValue"));
    const char* found = lookup ? lookup(name) : nullptr;
    if (!found) return false;
    value = found;
    return true;
}

}  // namespace platform
