/*
 * Loads plug-ins as shared objects and supplies environment, text and path functions on POSIX
 * systems. A Plugin carries the dlopen handle from LoadPlugin through FindCallback to
 * UnloadPlugin, which runs the detach entry if there is one, closes the library and deletes the
 * wrapper. HideExport edits this program's own symbol table in memory, so it has to run before the
 * plug-in's symbols are bound. Text conversion goes through iconv, with CP932 as the host's
 * encoding.
 */
#include "HostPlatform.h"

#include <dlfcn.h>
#include <iconv.h>
#include <strings.h>
#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace hostsim {

struct Plugin {
    void* handle;
};

namespace {
using AttachEntry = int (*)(void* ownModule);
using DetachEntry = void (*)();
}  // namespace

Plugin* LoadPlugin(const std::string& path, std::string& error) {
    // RTLD_NOW binds the plug-in's functions during the load, so one that cannot be found fails
    // here and not at its first call.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error = dlerror();
        return nullptr;
    }
    auto attach = reinterpret_cast<AttachEntry>(dlsym(handle, "TolvaneProcessAttach"));
    if (!attach) {
        error = "no attach entry";
        dlclose(handle);
        return nullptr;
    }
    if (!attach(handle)) {
        // A refused attach: the loader runs detach and unloads, as on Windows.
        if (auto detach = reinterpret_cast<DetachEntry>(dlsym(handle, "TolvaneProcessDetach"))) detach();
        dlclose(handle);
        error = "the plug-in refused to attach";
        return nullptr;
    }
    return new Plugin{handle};
}

void* FindCallback(Plugin* plugin, const char* name) { return dlsym(plugin->handle, name); }

void UnloadPlugin(Plugin* plugin) {
    if (auto detach = reinterpret_cast<DetachEntry>(dlsym(plugin->handle, "TolvaneProcessDetach"))) detach();
    dlclose(plugin->handle);
    delete plugin;
}

bool HideExport(const char* name) {
    void* self = dlopen(nullptr, RTLD_NOW);
    void* address = self ? dlsym(self, name) : nullptr;
    // This drops the reference taken above; the program itself stays mapped, so `address` remains
    // valid.
    if (self) dlclose(self);
    if (!address) return false;
    Dl_info info;
    void* extra = nullptr;
    if (!dladdr1(address, &info, &extra, RTLD_DL_SYMENT) || !extra) return false;
    // A dynamic symbol whose value is 0 is skipped by every lookup.
    auto* symbol = static_cast<ElfW(Sym)*>(extra);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // mprotect needs a page boundary: with 4096-byte pages, 0x12345 is rounded down to 0x12000.
    // Two pages are opened because the symbol entry could run across a page end.
    auto page = reinterpret_cast<std::uintptr_t>(symbol) & ~static_cast<std::uintptr_t>(pageSize - 1);
    if (mprotect(reinterpret_cast<void*>(page), static_cast<size_t>(pageSize) * 2, PROT_READ | PROT_WRITE) != 0) {
        return false;
    }
    symbol->st_value = 0;
    return true;
}

std::string GetEnvironment(const std::string& name) {
    const char* value = getenv(name.c_str());
    return value ? value : "";
}

void UnsetEnvironment(const std::string& name) { unsetenv(name.c_str()); }

bool ConvertToCp932(const std::string& charset, const std::string& bytes, std::string& out) {
    std::string from = charset;
    if (strcasecmp(from.c_str(), "Shift_JIS") == 0 || strcasecmp(from.c_str(), "Windows-31J") == 0) from = "CP932";
    iconv_t cd = iconv_open("CP932", from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    // If the buffer were too small, iconv would fail, and the function would return false with
    // `out` unchanged.
    std::string result(bytes.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* outPtr = &result[0];
    size_t outLeft = result.size();
    const bool ok = iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1);
    iconv_close(cd);
    if (!ok) return false;
    // Cuts off the unused tail: 3 input bytes give a 22-byte buffer, and with 20 bytes left over
    // the result is 2 long.
    result.resize(result.size() - outLeft);
    out += result;
    return true;
}

std::string ToNativePath(const std::string& path) { return path; }

std::filesystem::path NativeFileName(const std::string& hostName) {
    // The file names of this build are UTF-8.
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return hostName;
    // A single-byte half-width katakana takes three bytes in UTF-8, hence three for each input
    // byte. If the conversion fails, the name is used unconverted.
    std::string result(hostName.size() * 3 + 16, '\0');
    char* in = const_cast<char*>(hostName.data());
    size_t inLeft = hostName.size();
    char* outPtr = &result[0];
    size_t outLeft = result.size();
    const bool ok = iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1);
    iconv_close(cd);
    if (!ok) return hostName;
    result.resize(result.size() - outLeft);
    return result;
}

std::string ToHostPath(const std::string& path) {
    std::string text = path;
    for (char& c : text) {
        if (c == '/') c = '\\';
    }
    return text;
}

}  // namespace hostsim
