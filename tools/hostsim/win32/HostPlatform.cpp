#include "HostPlatform.h"

#include <windows.h>

#include <cstring>

namespace hostsim {

struct Plugin {
    HMODULE module;
};

Plugin* LoadPlugin(const std::string& path, std::string& error) {
    HMODULE module = LoadLibraryA(ToHostPath(path).c_str());
    if (!module) {
        error = "LoadLibrary failed with " + std::to_string(GetLastError());
        return nullptr;
    }
    return new Plugin{module};
}

void* FindCallback(Plugin* plugin, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(plugin->module, name));
}

void UnloadPlugin(Plugin* plugin) {
    FreeLibrary(plugin->module);
    delete plugin;
}

bool HideExport(const char* name) {
    // An export whose address entry is 0 is not found by GetProcAddress.
    auto* base = reinterpret_cast<unsigned char*>(GetModuleHandleA(nullptr));
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& entry = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    if (entry.Size == 0) return false;
    auto* exports = reinterpret_cast<IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
    auto* names = reinterpret_cast<DWORD*>(base + exports->AddressOfNames);
    auto* ordinals = reinterpret_cast<WORD*>(base + exports->AddressOfNameOrdinals);
    auto* functions = reinterpret_cast<DWORD*>(base + exports->AddressOfFunctions);
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
        if (std::strcmp(reinterpret_cast<char*>(base + names[i]), name) != 0) continue;
        DWORD* slot = &functions[ordinals[i]];
        DWORD old = 0;
        if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old)) return false;
        *slot = 0;
        VirtualProtect(slot, sizeof *slot, old, &old);
        return true;
    }
    return false;
}

std::string GetEnvironment(const std::string& name) {
    DWORD size = GetEnvironmentVariableA(name.c_str(), nullptr, 0);
    if (size == 0) return "";
    std::string value(size, '\0');
    DWORD length = GetEnvironmentVariableA(name.c_str(), &value[0], size);
    value.resize(length);
    return value;
}

void UnsetEnvironment(const std::string& name) { SetEnvironmentVariableA(name.c_str(), nullptr); }

std::string ToHostPath(const std::string& path) {
    // A Linux path given to the program under Wine names the same file on drive Z:.
    if (!path.empty() && path[0] == '/') {
        std::string text = "Z:" + path;
        for (char& c : text) {
            if (c == '/') c = '\\';
        }
        return text;
    }
    return path;
}

}  // namespace hostsim
