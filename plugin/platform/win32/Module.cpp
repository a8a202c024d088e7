/*
 * Loads and frees libraries and reads what modules carry: paths, exported functions, strings and
 * version data. ReadVersionValue goes through GetModuleFileNameOf because the version calls take a
 * file name, not a handle.
 */
#include "platform/Module.h"

#include <windows.h>

#include <cstdio>
#include <vector>

namespace platform {

namespace {
HMODULE ToModule(ModuleHandle module) { return static_cast<HMODULE>(module); }
}  // namespace

SysResult GetModuleFileNameOf(ModuleHandle module, std::string& fileName) {
    char buffer[1040];
    DWORD length = GetModuleFileNameA(ToModule(module), buffer, sizeof buffer);
    if (length == 0) return SysResult::Failure(GetLastError());
    fileName.assign(buffer, length);
    return SysResult::Success();
}

// Null on failure. Each successful load takes a reference that FreeLibraryHandle gives back.
ModuleHandle LoadLibraryAt(const std::string& path) { return LoadLibraryA(path.c_str()); }

void FreeLibraryHandle(ModuleHandle module) {
    if (module) FreeLibrary(ToModule(module));
}

void* FindMainProgramFunction(const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(nullptr), name));
}

// Takes no reference, so the handle must not go to FreeLibraryHandle.
ModuleHandle MainProgramModule() { return GetModuleHandleA(nullptr); }

unsigned UserDefaultUILanguage() { return GetUserDefaultUILanguage(); }

unsigned UserDefaultLanguage() { return GetUserDefaultLangID(); }

bool LoadResourceString(ModuleHandle module, unsigned id, std::string& text) {
    char buffer[8192];
    int length = LoadStringA(ToModule(module), id, buffer, sizeof buffer);
    // A missing string and an empty one both have length 0 and both give false, with `text`
    // unchanged.
    if (length <= 0) return false;
    text.assign(buffer, length);
    return true;
}

bool ReadVersionValue(ModuleHandle module, const char* name, std::string& value) {
    std::string fileName;
    if (!GetModuleFileNameOf(module, fileName).ok) return false;
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(fileName.c_str(), &ignored);
    if (size == 0) return false;
    std::vector<char> data(size);
    if (!GetFileVersionInfoA(fileName.c_str(), 0, size, data.data())) return false;

    struct Translation {
        WORD language;
        WORD codePage;
    };
    Translation* translations = nullptr;
    UINT length = 0;
    // `length` is in bytes here; less than one whole pair leaves no translation to read.
    if (!VerQueryValueA(data.data(), "\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(&translations), &length) ||
        length < sizeof(Translation)) {
        return false;
    }
    char query[256];
    // Only the first translation is tried: language 0x0411, code page 0x04b0 and "FileVersion" ask
    // for "\StringFileInfo\041104b0\FileVersion".
    std::snprintf(query, sizeof query, "\\StringFileInfo\\%04x%04x\\%s", translations[0].language,
                  translations[0].codePage, name);
    char* text = nullptr;
    if (!VerQueryValueA(data.data(), query, reinterpret_cast<void**>(&text), &length) || !text) return false;
    // `text` points into `data`, so it is copied before the buffer goes.
    value.assign(text);
    return true;
}

}  // namespace platform
