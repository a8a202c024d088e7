#pragma once

#include <string>

// Code page 932 text as the installer's steps handle it. The installer shares
// nothing with the plug-in, so it keeps its own few helpers.
namespace installer {

/// Whether `byte` opens a double-byte character in code page 932.
bool IsLeadByte(unsigned char byte);

/// The position of the last `\` that is a character of its own (never the
/// trail byte of a double-byte character), or std::string::npos.
std::string::size_type FindLastSeparator(const std::string& path);

/// Whether `a` and `b` are the same name, ignoring the case of ASCII letters;
/// double-byte characters must match byte for byte.
bool EqualsIgnoringCase(const std::string& a, const std::string& b);

/// `format` with its one "%s" replaced by `argument`; a "%%" becomes "%".
std::string FormatText(const std::string& format, const std::string& argument);
std::string FormatText(const std::string& format, const std::string& first, const std::string& second);

/// The stored filter text with every `|` that is a character of its own
/// turned into a zero byte, as the file dialog reads its filter list.
std::string FilterWithZeros(const std::string& stored);

}  // namespace installer
