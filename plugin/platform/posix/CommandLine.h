#pragma once

#include <string>
#include <vector>

namespace platform::detail {

/// Splits a command line in the Windows form into its arguments, by the rules
/// a Windows program's runtime applies to its own command line: the program
/// name ends at its closing quote or at white space; in the other arguments
/// 2n backslashes before a quote give n backslashes and the quote opens or
/// closes a quoted part, 2n+1 give n and a literal quote, "" inside a quoted
/// part is a literal quote, and other backslashes are literal. The line is
/// code page 932: a trail byte is never taken for a quote or a backslash.
std::vector<std::string> SplitCommandLine(const std::string& line);

}  // namespace platform::detail
