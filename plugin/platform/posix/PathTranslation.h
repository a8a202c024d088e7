#pragma once

#include <string>

// The core speaks the Windows dialect: code page 932 paths with `\`. These
// translate at the POSIX boundary.
namespace platform::detail {

/// Code page 932 text to UTF-8; bytes that do not convert are kept as they are.
std::string Cp932ToUtf8(const std::string& text);

/// UTF-8 text to code page 932; bytes that do not convert are kept as they are.
std::string Utf8ToCp932(const std::string& text);

/// A core path ("\tmp\data\x") to a native one ("/tmp/data/x"): `\` that are
/// whole characters become `/`, then the text is converted to UTF-8.
std::string ToNativePath(const std::string& path);

/// A native path to the core's form.
std::string FromNativePath(const std::string& path);

}  // namespace platform::detail
