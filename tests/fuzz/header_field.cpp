// Looking up header fields in arbitrary message bytes: offsets stay inside the
// text and in order, and the value agrees with them.
#include "Util.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte picks the name's length; the name follows, then the message.
    if (size == 0) return 0;
    const std::size_t nameLength = data[0] % 16;
    if (size - 1 < nameLength) return 0;
    const std::string name(reinterpret_cast<const char*>(data + 1), nameLength);
    // The message in a buffer of its own size, so a read past it is reported.
    const std::string message(reinterpret_cast<const char*>(data + 1 + nameLength), size - 1 - nameLength);

    Util::HeaderFieldPos pos;
    bool found = false;
    const std::string value = Util::GetHeaderField(message, name, &found);
    if (Util::FindHeaderField(message, name, pos) != found) __builtin_trap();
    if (found) {
        if (!(pos.name < pos.colon && pos.colon < pos.value + 1 && pos.value + 2 <= pos.end &&
              pos.end <= message.size()))
            __builtin_trap();
        if (message.compare(pos.end - 2, 2, "\r\n") != 0 || message[pos.colon] != ':') __builtin_trap();
        if (value != message.substr(pos.value, pos.end - 2 - pos.value)) __builtin_trap();
    } else if (!value.empty()) {
        __builtin_trap();
    }
    (void)Util::Trim(value);
    std::string unfolded = value;
    Util::ReplaceAll(unfolded, "\r\n", "");
    Util::NormalizeLineEnds(unfolded);
    return 0;
}
