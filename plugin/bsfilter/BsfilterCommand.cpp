/*
 * Builds the front part of bsfilter's command line from the global paths, with the interpreter
 * placed before the script in script mode.
 */
#include "bsfilter/Bsfilter.h"

#include "Paths.h"

#include <cstdio>

namespace bsfilter::detail {

std::string FormatBsfilterCommand(bool useScript, const std::string& rubyModulePath) {
    // 8191 bytes at most, the terminating zero aside.
    char line[8192];
    if (useScript) {
        // snprintf ends the text with a zero even when it cuts, so the return below copies a
        // proper string.
        std::snprintf(line, sizeof line, "\"%s\" \"%s\" --homedir \"%s\" --config-file \"%s\"", rubyModulePath.c_str(),
                      g_bsfilterScript.c_str(), g_bsfilterDb.c_str(), g_bsfilterConfig.c_str());
    } else {
        std::snprintf(line, sizeof line, "\"%s\" --homedir \"%s\" --config-file \"%s\"", g_bsfilterExe.c_str(),
                      g_bsfilterDb.c_str(), g_bsfilterConfig.c_str());
    }
    return line;
}

}  // namespace bsfilter::detail
