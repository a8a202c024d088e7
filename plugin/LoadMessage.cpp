#include "LoadMessage.h"

#include "ResourceModule.h"
#include "platform/Module.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// A null handle never reaches the platform: LoadStringA would read the
// program's own resources, and dlsym would search the whole process.
bool LoadFrom(platform::ModuleHandle module, unsigned id, std::string& text) {
    return module && platform::LoadResourceString(module, id, text);
}

}  // namespace

std::string LoadMessage(unsigned id, ...) {
    std::string format;
    if (!LoadFrom(g_resourceModule, id, format) && !LoadFrom(g_ownModule, id, format)) format.clear();
    // The text is loaded into a buffer of 8192 bytes, as LoadStringA does.
    if (format.size() > kMaxMessageBytes) format.resize(kMaxMessageBytes);

    char buffer[kMaxMessageBytes + 1];
    buffer[0] = '\0';
    std::va_list args;
    va_start(args, id);
    int length = std::vsnprintf(buffer, sizeof buffer, format.c_str(), args);
    va_end(args);
    // A C library that reports a cut output as failure (-1) still leaves the
    // text that fits; keep that.
    buffer[kMaxMessageBytes] = '\0';
    if (length < 0) return std::string(buffer, std::strlen(buffer));
    return std::string(buffer, std::min<std::size_t>(static_cast<std::size_t>(length), kMaxMessageBytes));
}
