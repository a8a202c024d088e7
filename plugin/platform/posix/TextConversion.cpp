#include "platform/TextConversion.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>
#include <cstring>

namespace platform {

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

/// One converter a thread: an iconv descriptor keeps state and may not be
/// shared, and opening one costs more than a short conversion.
struct Converter {
    explicit Converter(const char* to = "WCHAR_T", const char* from = "CP932") : cd(iconv_open(to, from)) {}
    iconv_t cd;
    ~Converter() {
        if (cd != kNoConverter) iconv_close(cd);
    }
};

/// The Windows table maps the single byte 0x80 to U+0080; iconv knows no
/// such character. Takes it at `in`, if it is there; false otherwise.
bool TakeByte80(char*& in, std::size_t& inLeft, char*& out, std::size_t& outLeft) {
    if (errno != EILSEQ || static_cast<unsigned char>(*in) != 0x80 || outLeft < sizeof(wchar_t)) return false;
    const wchar_t control = 0x80;
    std::memcpy(out, &control, sizeof control);
    out += sizeof control;
    outLeft -= sizeof control;
    ++in;
    --inLeft;
    return true;
}

using Recovery = bool (*)(char*& in, std::size_t& inLeft, char*& out, std::size_t& outLeft);

/// Converts `sourceBytes` bytes at `source` into `result`, which has room for
/// `room` units and is cut to what was written. False, with `result` empty,
/// at the first sequence that cannot be converted and that `recover` (if
/// any) does not take.
template <typename Text>
bool ConvertAll(Converter& converter, const void* source, std::size_t sourceBytes, Text& result,
                std::size_t room, Recovery recover = nullptr) {
    result.clear();
    if (sourceBytes == 0) return true;
    if (converter.cd == kNoConverter) return false;
    iconv(converter.cd, nullptr, nullptr, nullptr, nullptr);
    result.resize(room);
    char* in = static_cast<char*>(const_cast<void*>(source));
    std::size_t inLeft = sourceBytes;
    char* out = reinterpret_cast<char*>(&result[0]);
    std::size_t outLeft = room * sizeof result[0];
    while (inLeft > 0) {
        if (iconv(converter.cd, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1)) continue;
        if (recover && recover(in, inLeft, out, outLeft)) continue;
        result.clear();
        return false;
    }
    result.resize(room - outLeft / sizeof result[0]);
    return true;
}

}  // namespace

// Every character takes at least one byte, so one wide character a byte is
// room enough; a wide character takes at most two bytes of code page 932.

bool Cp932ToWide(const std::string& text, std::wstring& wide) {
    thread_local Converter converter;
    return ConvertAll(converter, text.data(), text.size(), wide, text.size(), TakeByte80);
}

bool EucJpToWide(const std::string& text, std::wstring& wide) {
    thread_local Converter converter("WCHAR_T", "EUC-JP");
    return ConvertAll(converter, text.data(), text.size(), wide, text.size());
}

bool WideToCp932(const std::wstring& wide, std::string& text) {
    thread_local Converter converter("CP932", "WCHAR_T");
    return ConvertAll(converter, wide.data(), wide.size() * sizeof(wchar_t), text, wide.size() * 2);
}

std::locale CaseFoldingLocale() {
    static const std::locale locale = [] {
        try {
            return std::locale("C.UTF-8");
        } catch (const std::runtime_error&) {
            return std::locale::classic();
        }
    }();
    return locale;
}

}  // namespace platform
