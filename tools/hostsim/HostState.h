#pragma once

#include <set>
#include <string>

// What the stand-in host knows: its version text, its data folder (in the
// host's own path form, `\` separators), and where it logs the calls it gets.
struct HostState {
    std::string version = "2.75.01";
    std::string dataFolder;
    std::string callLogPath;
};

HostState& Host();

/// Appends one line naming a host function the plug-in called.
void LogHostCall(const char* name);
