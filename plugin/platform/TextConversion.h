#pragma once

#include <locale>
#include <string>

// Code page 932 text to wide text. wchar_t is UTF-16 on Windows and UTF-32
// elsewhere: the same code point for every code page 932 character.
namespace platform {

/// Converts the whole of `text`; false when it holds a byte or byte pair that
/// is no code page 932 character (a lead byte without its trail byte, an
/// undefined pair, or one of the unused single bytes 0xA0, 0xFD-0xFF).
/// `wide` is empty after a failure. The single byte 0x80 converts to U+0080
/// on every build, as the Windows code page table has it.
bool Cp932ToWide(const std::string& text, std::wstring& wide);

/// Converts EUC-JP text (bsfilter's own encoding of Japanese) to wide text;
/// false, with `wide` empty, when it holds a byte sequence that is no EUC-JP
/// character.
bool EucJpToWide(const std::string& text, std::wstring& wide);

/// Converts wide text to code page 932; false when a character has no code
/// page 932 form. `text` is empty after a failure.
bool WideToCp932(const std::wstring& wide, std::string& text);

/// The locale whose wide-character case mapping a regular expression uses
/// when it ignores case, so that full-width, Greek and Cyrillic letters fold
/// as the system folds them: on Windows the process's own (made Japanese at
/// start-up); elsewhere "C.UTF-8", whose mapping folds the same letters.
std::locale CaseFoldingLocale();

}  // namespace platform
