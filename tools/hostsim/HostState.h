#pragma once

#include "host/HostInterface.h"

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

// The callback types are the plug-in's (host/HostInterface.h), so the two sides cannot differ.

/// A command a plug-in registered: its menu text and callbacks.
struct RegisteredCommand {
    std::string text;
    int target = 0;
    HostCommandCallback callback = nullptr;
    HostUICallback uiCallback = nullptr;
};

// What the stand-in host knows: its version text, its data folder (in the
// host's own path form, `\` separators), where it logs the calls it gets, the
// messages selected in its list, and the commands plug-ins registered.
struct HostState {
    std::string version = "2.75.01";
    std::string dataFolder;
    /// The same folder as this build's file functions take it.
    std::filesystem::path dataFolderPath;
    std::string callLogPath;
    std::string currentMailbox;

    /// The selected messages in list order: each id is the message file's path.
    std::vector<std::string> selection;
    /// Messages whose source the host cannot deliver.
    std::set<std::string> undeliverable;

    /// The main window: natively a made-up handle that only has to be non-null.
    void* mainWindow = reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x1000));

    /// Registered commands; command id = kFirstCommandId + index.
    std::vector<RegisteredCommand> commands;
    static constexpr unsigned kFirstCommandId = 40000;
};

HostState& Host();

/// Appends one line naming a host function the plug-in called.
void LogHostCall(const char* name);
