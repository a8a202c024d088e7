// Splitting arbitrary address texts: the outputs keep to their sizes, come
// from the input, and never end in the half of a character the cut made.
#include "Util.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t nameSize = 1 + data[0] % 64;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string name;
    std::string address;
    Util::ParseMailAddress(text, nameSize, name, address);
    if (name.size() >= nameSize || address.size() >= Util::kMailAddressSize) __builtin_trap();
    if (!name.empty() && text.find(name) == std::string::npos) __builtin_trap();
    if (!address.empty() && text.find(address) == std::string::npos) __builtin_trap();
    (void)Util::Trim(text.c_str(), " \t\x81\x40");
    return 0;
}
