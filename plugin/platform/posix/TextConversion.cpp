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

}  // namespace

bool Cp932ToWide(const std::string& text, std::wstring& wide) {
    wide.clear();
    if (text.empty()) return true;
    thread_local Converter converter;
    if (converter.cd == kNoConverter) return false;
    iconv(converter.cd, nullptr, nullptr, nullptr, nullptr);

    // Every character takes at least one byte, so one wide character a byte is room enough.
    wide.resize(text.size());
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* out = reinterpret_cast<char*>(&wide[0]);
    std::size_t outLeft = wide.size() * sizeof(wchar_t);
    while (inLeft > 0) {
        if (iconv(converter.cd, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1)) continue;
        // The Windows table maps the single byte 0x80 to U+0080; iconv knows no such character.
        if (errno == EILSEQ && static_cast<unsigned char>(*in) == 0x80 && outLeft >= sizeof(wchar_t)) {
            const wchar_t control = 0x80;
            std::memcpy(out, &control, sizeof control);
            out += sizeof control;
            outLeft -= sizeof control;
            ++in;
            --inLeft;
            continue;
        }
        wide.clear();
        return false;
    }
    wide.resize((wide.size() * sizeof(wchar_t) - outLeft) / sizeof(wchar_t));
    return true;
}

bool EucJpToWide(const std::string& text, std::wstring& wide) {
    wide.clear();
    if (text.empty()) return true;
    thread_local Converter converter("WCHAR_T", "EUC-JP");
    if (converter.cd == kNoConverter) return false;
    iconv(converter.cd, nullptr, nullptr, nullptr, nullptr);
    wide.resize(text.size());
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* out = reinterpret_cast<char*>(&wide[0]);
    std::size_t outLeft = wide.size() * sizeof(wchar_t);
    if (iconv(converter.cd, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
        wide.clear();
        return false;
    }
    wide.resize((wide.size() * sizeof(wchar_t) - outLeft) / sizeof(wchar_t));
    return true;
}

bool WideToCp932(const std::wstring& wide, std::string& text) {
    text.clear();
    if (wide.empty()) return true;
    thread_local Converter converter("CP932", "WCHAR_T");
    if (converter.cd == kNoConverter) return false;
    iconv(converter.cd, nullptr, nullptr, nullptr, nullptr);
    text.resize(wide.size() * 2);
    char* in = reinterpret_cast<char*>(const_cast<wchar_t*>(wide.data()));
    std::size_t inLeft = wide.size() * sizeof(wchar_t);
    char* out = &text[0];
    std::size_t outLeft = text.size();
    if (iconv(converter.cd, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
        text.clear();
        return false;
    }
    text.resize(text.size() - outLeft);
    return true;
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
