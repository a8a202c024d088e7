#pragma once

#include <string>

// bsfilter's own cutoff: a message whose combined probability is above it is
// spam. bsfilter takes it from its method ("--method": "rf", Robinson-Fisher,
// by default, cutoff 0.95; "r", Robinson, 0.582; "g", Graham, 0.9) unless
// "--spam-cutoff" gives one; its configuration file holds options one a line,
// without the leading "--", the last of a name winning.
namespace bsfilter {

/// The cutoff that the configuration file's text `config` makes bsfilter
/// use. A "spam-cutoff" whose value is no number in [0, 1] is left out, as is
/// an unknown method.
double SpamCutoffOf(const std::string& config);

/// The cutoff from the configuration file at `configPath` (g_bsfilterConfig),
/// read now; the method's default when the file is missing or cannot be read.
double ReadSpamCutoff(const std::string& configPath);

}  // namespace bsfilter
