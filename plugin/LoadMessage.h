#pragma once

#include <cstddef>
#include <string>

/// Longest text `LoadMessage` returns, in bytes: its buffer of 8192 less the
/// terminating zero.
constexpr std::size_t kMaxMessageBytes = 8191;

/// The string-table text `id` (2001 to 2288), formatted printf-style with the
/// arguments and cut to `kMaxMessageBytes`. The text is looked up in
/// `g_resourceModule` first, then in `g_ownModule`; an id that is in neither
/// (or a module not set yet) gives the empty text. Code page 932 bytes.
///
/// The format is the loaded text, not an argument, so the compiler cannot
/// check the arguments (GCC's format attribute needs the format string as a
/// parameter): pass exactly what the text's "%s" and "%d" ask for, in order,
/// as the string table's texts show.
std::string LoadMessage(unsigned id, ...);
