/*
 * Translates text and paths between code page 932 and UTF-8 through one iconv helper. Separators
 * are swapped while the text is in code page 932, where CharLength steps over characters whose
 * trail byte equals a backslash. Hence ToNativePath swaps before converting and FromNativePath
 * after.
 */
#include "PathTranslation.h"

#include "text/Cp932.h"

#include <iconv.h>

#include <cerrno>

namespace platform::detail {

namespace {

bool IsAscii(const std::string& text) {
    for (unsigned char c : text) {
        if (c >= 0x80) return false;
    }
    return true;
}

std::string Convert(const char* to, const char* from, const std::string& text) {
    if (IsAscii(text)) return text;
    iconv_t cd = iconv_open(to, from);
    // Without a converter the text passes through unchanged, and callers get no sign of it.
    if (cd == reinterpret_cast<iconv_t>(-1)) return text;
    std::string out;
    char buffer[1024];
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, outPtr - buffer);
        // E2BIG only means the buffer is full, and the next pass goes on with an empty one. Other
        // errors, a cut-off sequence at the end included, use up one byte, so the loop ends.
        if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
            // Keep an unconvertible byte as it is and go on after it.
            out.push_back(*in);
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

std::string Cp932ToUtf8(const std::string& text) { return Convert("UTF-8", "CP932", text); }

std::string Utf8ToCp932(const std::string& text) { return Convert("CP932", "UTF-8", text); }

std::string ToNativePath(const std::string& path) {
    std::string slashed = path;
    for (std::size_t pos = 0; pos < slashed.size(); pos += cp932::CharLength(slashed, pos)) {
        if (slashed[pos] == '\\') slashed[pos] = '/';
    }
    return Cp932ToUtf8(slashed);
}

std::string FromNativePath(const std::string& path) {
    std::string text = Utf8ToCp932(path);
    for (std::size_t pos = 0; pos < text.size(); pos += cp932::CharLength(text, pos)) {
        if (text[pos] == '/') text[pos] = '\\';
    }
    return text;
}

}  // namespace platform::detail
