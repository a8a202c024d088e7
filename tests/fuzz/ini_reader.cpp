// The INI rules of the Linux build on arbitrary file bytes: a lookup never
// reads outside the text, and a key that was set reads back as set while the
// file's other bytes stay in front of and behind it.
#include "text/Cp932.h"
#include "platform/posix/IniText.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Three short names and a value from the front, the file content after them.
    if (size < 3) return 0;
    const std::size_t sectionLength = data[0] % 16;
    const std::size_t keyLength = data[1] % 16;
    const std::size_t valueLength = data[2] % 32;
    const std::size_t head = 3 + sectionLength + keyLength + valueLength;
    if (size < head) return 0;
    const char* bytes = reinterpret_cast<const char*>(data);
    const std::string section(bytes + 3, sectionLength);
    const std::string key(bytes + 3 + sectionLength, keyLength);
    const std::string value(bytes + 3 + sectionLength + keyLength, valueLength);
    const std::string content(bytes + head, size - head);

    std::string found;
    (void)platform::detail::FindIniValue(content, section, key, found);
    (void)platform::detail::IniReadResult(found, 2047);
    (void)platform::detail::ParseIniNumber(found);

    // Names that cannot be written as such (blank at either end, holding a
    // line break, "[", "]" or "=", or ending in half a character) are not what
    // the plug-in writes; skip them.
    auto writable = [](const std::string& text) {
        if (text.empty()) return false;
        for (char c : text) {
            if (c == '\r' || c == '\n' || c == '[' || c == ']' || c == '=') return false;
        }
        std::size_t pos = 0;
        while (pos + 1 < text.size()) pos += cp932::CharLength(text, pos);
        if (pos + 1 == text.size() && cp932::IsLeadByte(static_cast<unsigned char>(text.back()))) return false;
        return !platform::detail::IsIniBlank(text.front()) && !platform::detail::IsIniBlank(text.back());
    };
    if (!writable(section) || !writable(key)) return 0;
    for (char c : value) {
        if (c == '\r' || c == '\n') return 0;
    }
    const std::string updated = platform::detail::SetIniValue(content, section, key, value);
    std::string readBack;
    if (!platform::detail::FindIniValue(updated, section, key, readBack)) __builtin_trap();
    std::string trimmed = value;
    while (!trimmed.empty() && platform::detail::IsIniBlank(trimmed.back())) trimmed.pop_back();
    std::size_t start = 0;
    while (start < trimmed.size() && platform::detail::IsIniBlank(trimmed[start])) ++start;
    if (readBack != trimmed.substr(start)) __builtin_trap();
    // Setting it again changes nothing.
    if (platform::detail::SetIniValue(updated, section, key, value) != updated) __builtin_trap();
    return 0;
}
