// The host's functions that change stored messages: the source written back,
// the read mark, moves, and the "FilterSelected" command. Each call is logged
// and printed as a "host:" line with the message file names.

#include "MailActions.h"

#include "HostState.h"
#include "Mailboxes.h"

#include "CallingConvention.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#ifndef HOSTSIM_EXPORT
#define HOSTSIM_EXPORT
#endif

#define BKA_FUNCTION(type, name) extern "C" HOSTSIM_EXPORT type TOLVANE_HOST_CALL name

namespace hostsim {

namespace fs = std::filesystem;

std::string MailboxOf(const fs::path& dataFolder, const fs::path& message) {
    const fs::path relative = message.lexically_relative(dataFolder);
    if (relative.empty() || *relative.begin() == "..") return "";
    return relative.begin()->string() + "\\";
}

fs::path MoveMessage(const fs::path& message, const fs::path& folder) {
    const std::string flags = ReadFile(message.string() + ".flags");
    const fs::path moved = StoreMessage(folder, message.filename().string(), ReadFile(message), flags == "R");
    fs::remove(message);
    fs::remove(message.string() + ".flags");
    return moved;
}

void SetRead(const fs::path& message, bool read) {
    if (read) {
        std::ofstream(message.string() + ".flags", std::ios::binary) << "R";
    } else {
        fs::remove(message.string() + ".flags");
    }
}

}  // namespace hostsim

namespace {

std::string NameOf(const char* mailId) { return std::filesystem::path(mailId).filename().string(); }

void Record(const std::string& line) {
    std::printf("host: %s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace

// Replaces the message file's text.
BKA_FUNCTION(void, BKA_SetSource)(const char* mailId, const char* source) {
    LogHostCall("BKA_SetSource");
    if (!mailId || !source) return;
    Record("BKA_SetSource " + NameOf(mailId));
    std::ofstream(std::filesystem::path(mailId), std::ios::binary) << source;
}

// Status flag 1 is the read mark, the only one kept.
BKA_FUNCTION(int, BKA_SetStatus)(const char* mailId, unsigned set, unsigned reset) {
    LogHostCall("BKA_SetStatus");
    if (!mailId) return 0;
    Record("BKA_SetStatus " + NameOf(mailId) + " set=" + std::to_string(set) + " reset=" + std::to_string(reset));
    if (set & 1) hostsim::SetRead(std::filesystem::path(mailId), true);
    if (reset & 1) hostsim::SetRead(std::filesystem::path(mailId), false);
    return 0;
}

// Moves (or copies) the "|"-separated messages to a host folder; a folder
// starting with `\` is one of each message's own mailbox.
BKA_FUNCTION(int, BKA_MoveMessages)(const char* mailIds, const char* folder, int copy) {
    LogHostCall("BKA_MoveMessages");
    if (!mailIds || !folder) return 0;
    std::vector<std::string> ids;
    std::string names;
    for (const char* start = mailIds;;) {
        const char* end = std::strchr(start, '|');
        ids.emplace_back(start, end ? static_cast<std::size_t>(end - start) : std::strlen(start));
        names += (names.empty() ? "" : "|") + NameOf(ids.back().c_str());
        if (!end) break;
        start = end + 1;
    }
    Record("BKA_MoveMessages [" + names + "] -> [" + folder + "] copy=" + std::to_string(copy));
    for (const std::string& id : ids) {
        const std::filesystem::path message = std::filesystem::path(id);
        if (!std::filesystem::exists(message)) continue;
        const std::filesystem::path target =
            hostsim::FolderOf(Host().dataPath, hostsim::MailboxOf(Host().dataPath, message), folder);
        if (copy) {
            hostsim::StoreMessage(target, message.filename().string(), hostsim::ReadFile(message), false);
        } else {
            hostsim::MoveMessage(message, target);
        }
    }
    return 1;
}

// "FilterSelected" runs the host's filtering, with the plug-in's filter
// first, over each selected message; other commands are only recorded.
BKA_FUNCTION(void, BKA_Command)(void*, const char* command) {
    LogHostCall("BKA_Command");
    const std::string name = command ? command : "";
    Record("BKA_Command " + name);
    if (name == "FilterSelected" && Host().filterSelected) Host().filterSelected();
}
