/*
 * Converts between Japanese code pages and UTF-16 strictly: text that can't be carried over
 * exactly is refused with false and an empty output instead of being patched with substitutes.
 * Both directions measure first, then fill a string of that size.
 */
#include "platform/TextConversion.h"

#include <windows.h>

#include <climits>

namespace platform {

namespace {

bool MultiByteToWide(unsigned codePage, const std::string& text, std::wstring& wide) {
    wide.clear();
    // Handled here because the system call treats a length of 0 as an error.
    if (text.empty()) return true;
    if (text.size() > static_cast<std::size_t>(INT_MAX)) return false;
    const int size = static_cast<int>(text.size());
    // MB_ERR_INVALID_CHARS makes a malformed byte sequence fail rather than turn into a
    // replacement.
    const int needed = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (needed <= 0) return false;
    wide.resize(static_cast<std::size_t>(needed));
    if (MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), size, &wide[0], needed) != needed) {
        wide.clear();
        return false;
    }
    return true;
}

}  // namespace

bool Cp932ToWide(const std::string& text, std::wstring& wide) { return MultiByteToWide(932, text, wide); }

// 20932 is the system's EUC-JP (JIS X 0208 and half-width katakana).
bool EucJpToWide(const std::string& text, std::wstring& wide) { return MultiByteToWide(20932, text, wide); }

bool WideToCp932(const std::wstring& wide, std::string& text) {
    text.clear();
    if (wide.empty()) return true;
    if (wide.size() > static_cast<std::size_t>(INT_MAX)) return false;
    const int size = static_cast<int>(wide.size());
    BOOL usedDefault = FALSE;
    // Without WC_NO_BEST_FIT_CHARS a lookalike could be put in without setting `usedDefault`. The
    // flag reports characters that code page 932 lacks, so they are caught before `text` is sized.
    const int needed = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr, 0, nullptr,
                                           &usedDefault);
    if (needed <= 0 || usedDefault) return false;
    text.resize(static_cast<std::size_t>(needed));
    if (WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide.data(), size, &text[0], needed, nullptr,
                            &usedDefault) != needed ||
        usedDefault) {
        text.clear();
        return false;
    }
    return true;
}

// The C++ library's wide ctype folds through the C runtime, which follows the
// process locale set at start-up.
std::locale CaseFoldingLocale() { return std::locale(); }

}  // namespace platform
