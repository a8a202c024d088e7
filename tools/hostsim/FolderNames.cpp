// BKA_GetFolderDisplayName: the names the host shows for its mailboxes and
// folders, in the form the plug-in's folder chooser cuts.

#include "FolderNames.h"

#include "HostPlatform.h"
#include "HostState.h"
#include "Mailboxes.h"

#include "CallingConvention.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#ifndef HOSTSIM_EXPORT
#define HOSTSIM_EXPORT
#endif

namespace hostsim {

namespace {

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The parts of a host path between its `\` separators (never the second byte
// of a double-byte character), empty parts dropped.
std::vector<std::string> HostPathParts(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (std::size_t pos = 0; pos < path.size(); ++pos) {
        if (IsLeadByte(static_cast<unsigned char>(path[pos])) && pos + 1 < path.size()) {
            part += path.substr(pos++, 2);
        } else if (path[pos] == '\\') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += path[pos];
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

std::string MailboxName(const std::string& folder) {
    const std::string suffix = ".mb";
    if (folder.size() > suffix.size() && folder.compare(folder.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return folder.substr(0, folder.size() - suffix.size());
    }
    return folder;
}

std::string FolderName(const std::string& folder) {
    // Code page 932: "受信箱", "送信箱", "ごみ箱".
    if (folder == "!!!!Inbox") return "\x8e\xf3\x90\x4d\x94\xa0";
    if (folder == "!!!Outbox") return "\x91\x97\x90\x4d\x94\xa0";
    if (folder == "!Trash") return "\x82\xb2\x82\xdd\x94\xa0";
    const std::size_t start = folder.find_first_not_of('!');
    return start == std::string::npos ? folder : folder.substr(start);
}

}  // namespace

bool FolderDisplayName(const std::filesystem::path& dataFolder, const std::string& relative, std::string& name) {
    const std::vector<std::string> parts = HostPathParts(relative);
    if (parts.empty()) return false;
    bool listed = false;
    for (const std::string& mailbox : MailboxNames(dataFolder)) listed = listed || mailbox == parts[0];
    if (!listed) return false;
    std::filesystem::path folder = dataFolder;
    for (const std::string& part : parts) folder /= NativeFileName(part);
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return false;

    name = MailboxName(parts[0]);
    if (parts.size() == 1) return true;
    name = "[" + name + "] ";
    for (std::size_t i = 1; i < parts.size(); ++i) name += (i > 1 ? "/" : "") + FolderName(parts[i]);
    return true;
}

}  // namespace hostsim

// Nothing for a folder the host does not know; the caller frees the name
// with BKA_Free.
extern "C" HOSTSIM_EXPORT char* TOLVANE_HOST_CALL BKA_GetFolderDisplayName(const char* folder) {
    LogHostCall("BKA_GetFolderDisplayName");
    std::string name;
    if (!folder || !hostsim::FolderDisplayName(Host().dataPath, folder, name)) return nullptr;
    char* text = static_cast<char*>(std::malloc(name.size() + 1));
    if (text) std::memcpy(text, name.c_str(), name.size() + 1);
    return text;
}
