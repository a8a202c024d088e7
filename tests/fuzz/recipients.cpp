// Splitting an address field of arbitrary bytes: no read past the end, every
// recipient is a part of the field, and collecting them never fails.
#include "mail/Recipients.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<char> field(data, data + size);
    field.push_back('\0');
    const char* begin = field.data();
    const char* end = begin + std::strlen(begin);
    char* cursor = nullptr;
    for (char* recipient = NextRecipient(field.data(), &cursor); recipient; recipient = NextRecipient(nullptr, &cursor)) {
        if (recipient < begin || recipient + std::strlen(recipient) > end) __builtin_trap();
        if (*recipient == '\0') __builtin_trap();
    }
    std::map<std::string, std::string> recipients;
    CollectRecipients(std::string(reinterpret_cast<const char*>(data), size), recipients);
    return 0;
}
