/*
 * Loads plug-ins as DLLs and supplies environment, text and path functions on Windows and under
 * Wine. A Plugin carries the module handle from LoadPlugin through FindCallback to UnloadPlugin,
 * which frees the library and deletes the wrapper. HideExport edits this program's own export
 * table in memory, so it has to run before the plug-in looks the function up. Conversion to code
 * page 932 passes through UTF-16.
 */
#include "HostPlatform.h"

#include <windows.h>

#include <cstring>
#include <strings.h>

namespace hostsim {

struct Plugin {
    HMODULE module;
};

Plugin* LoadPlugin(const std::string& path, std::string& error) {
    // Loading runs the DLL's entry point, so a plug-in that refuses to attach shows up here as a
    // null module.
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
    // The addresses in the export directory are relative to the module's base, so the base is
    // added to each.
    auto* exports = reinterpret_cast<IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
    auto* names = reinterpret_cast<DWORD*>(base + exports->AddressOfNames);
    auto* ordinals = reinterpret_cast<WORD*>(base + exports->AddressOfNameOrdinals);
    auto* functions = reinterpret_cast<DWORD*>(base + exports->AddressOfFunctions);
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
        if (std::strcmp(reinterpret_cast<char*>(base + names[i]), name) != 0) continue;
        // names[i] and ordinals[i] belong together, and the second is an index into `functions`:
        // if ordinals[2] is 5, the name at 2 is hidden by clearing functions[5].
        DWORD* slot = &functions[ordinals[i]];
        DWORD old = 0;
        // Export tables usually lie in read-only memory, so the slot is made writable for the
        // store and then gets its old protection back.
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
    // The first call's size counts the ending zero and the second call's length does not: "abc"
    // gives 4, then 3, and the resize drops the spare byte.
    std::string value(size, '\0');
    DWORD length = GetEnvironmentVariableA(name.c_str(), &value[0], size);
    value.resize(length);
    return value;
}

void UnsetEnvironment(const std::string& name) { SetEnvironmentVariableA(name.c_str(), nullptr); }

bool ConvertToCp932(const std::string& charset, const std::string& bytes, std::string& out) {
    struct Known {
        const char* name;
        UINT codePage;
    };
    static const Known known[] = {{"Shift_JIS", 932}, {"Windows-31J", 932}, {"CP932", 932}, {"EUC-JP", 20932},
                                  {"UTF-8", CP_UTF8}, {"ISO-8859-1", 28591}};
    UINT codePage = 0;
    for (const Known& k : known) {
        if (strcasecmp(k.name, charset.c_str()) == 0) codePage = k.codePage;
    }
    if (codePage == 0) return false;
    // MultiByteToWideChar fails for a length of 0, so empty text is settled here as a success that
    // adds nothing.
    if (bytes.empty()) return true;
    const int size = static_cast<int>(bytes.size());
    // 20932 rejects MB_ERR_INVALID_CHARS; the other code pages check their input.
    const DWORD flags = codePage == 20932 ? 0 : MB_ERR_INVALID_CHARS;
    int wideLength = MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
    if (wideLength <= 0) return false;
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(codePage, flags, bytes.data(), size, &wide[0], wideLength);
    BOOL usedDefault = FALSE;
    int length = WideCharToMultiByte(932, 0, wide.data(), wideLength, nullptr, 0, nullptr, &usedDefault);
    // usedDefault means that some character does not exist in code page 932 and would be replaced;
    // the text is then refused and `out` stays as it was.
    if (length <= 0 || usedDefault) return false;
    std::string result(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(932, 0, wide.data(), wideLength, &result[0], length, nullptr, nullptr);
    out += result;
    return true;
}

std::string ToNativePath(const std::string& path) { return ToHostPath(path); }

std::filesystem::path NativeFileName(const std::string& hostName) {
    // Wide, so the name means the same whatever narrow encoding the library assumes.
    const int length = MultiByteToWideChar(CP_ACP, 0, hostName.data(), static_cast<int>(hostName.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    if (length > 0) {
        MultiByteToWideChar(CP_ACP, 0, hostName.data(), static_cast<int>(hostName.size()), &wide[0], length);
    }
    return wide;
}

std::string ToHostPath(const std::string& path) {
    // A Linux path given to the program under Wine names the same file on drive Z:.
    if (!path.empty() && path[0] == '/') {
        // "/tmp/a" becomes "Z:\tmp\a"; a path without a leading slash is returned unchanged.
        std::string text = "Z:" + path;
        for (char& c : text) {
            if (c == '/') c = '\\';
        }
        return text;
    }
    return path;
}

}  // namespace hostsim
