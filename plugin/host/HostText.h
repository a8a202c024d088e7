#pragma once

#include "host/HostInterface.h"

#include <memory>
#include <string>

/// Releases a text the host returned through the host's own BKA_Free.
struct HostTextFree {
    const HostInterface* host = &g_host;
    void operator()(char* text) const {
        if (host->Free) host->Free(text);
    }
};

/// A text the host returned, released with BKA_Free when it goes.
using HostText = std::unique_ptr<char, HostTextFree>;

/// The source of a message (the current one for null), or nothing when the
/// host cannot deliver it.
inline HostText GetHostSource(const char* mailId) {
    return HostText(g_host.GetSource ? g_host.GetSource(mailId) : nullptr);
}

/// What `host` calls the folder `folder` (relative to its data folder, ending
/// in `\`); empty when it names none.
inline std::string FolderDisplayName(const HostInterface& host, const std::string& folder) {
    if (!host.GetFolderDisplayName) return {};
    const HostText name(host.GetFolderDisplayName(folder.c_str()), HostTextFree{&host});
    return name ? std::string(name.get()) : std::string();
}
