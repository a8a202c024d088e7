#pragma once

#include <string>
#include <vector>

// What in bsfilter's configuration file keeps it from judging mail for us.
// bsfilter reads the file as command-line options: each line that is not
// blank and does not begin with "#" is an option name without its "--",
// optionally followed by blanks and a value. Like the command line, a name
// may be cut short to any beginning that no other option shares ("q" is
// "quiet").
namespace bsfilter {

/// The option names of `configText`, as written, that make bsfilter print no
/// verdict line for a judged file or give an exit code that is no verdict:
/// "quiet" (no output at all), "pipe" (exit code 0 for every message), the
/// commands (learning, "update", importing, exporting, "show-db-status",
/// "help", "revision"), which replace judging, and "pop" and "imap", which
/// judge mail of a server instead. In the file's order; each line once.
std::vector<std::string> FindOptionsThatStopVerdicts(const std::string& configText);

}  // namespace bsfilter
