#pragma once

// bsfilter itself, the baseline the benchmarks measure the plug-in's work against.

#include "support/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

namespace benchmarks {

/// The best of three judgements of `message` by Debian's bsfilter on an empty
/// database: ruby started on the script with the message on its input. -1
/// when it cannot be started.
inline double DirectBsfilterRunSeconds(const std::string& message) {
    testing_support::TempFolder folder;
    const std::string file = (folder.Native() / "message.eml").string();
    std::ofstream(file, std::ios::binary) << message;
    const std::string command =
        "ruby /usr/bin/bsfilter --homedir '" + folder.Native().string() + "' < '" + file + "' > /dev/null 2>&1";
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const int status = std::system(command.c_str());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (status == -1) return -1;
        best = std::min(best, seconds);
    }
    return best;
}

}  // namespace benchmarks
