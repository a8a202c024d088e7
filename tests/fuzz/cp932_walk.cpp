// Walking arbitrary bytes by code page 932 characters never steps past the end.
#include "text/Cp932.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t pos = 0;
    while (pos < text.size()) pos += cp932::CharLength(text, pos);
    if (pos != text.size()) __builtin_trap();
    (void)cp932::FindLastChar(text, '\\');
    return 0;
}
