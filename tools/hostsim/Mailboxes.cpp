/*
 * Maps the host's `\`-separated folder paths onto directories below the data folder, and reads,
 * stores and lists the message files there. A folder path is first made whole with its mailbox,
 * then split into parts that are appended to the data folder one by one. The read mark is a
 * companion file beside the message: storing creates it and the listing reads it back. Nothing is
 * cached, so each call sees the disk as it is at that moment.
 */
#include "Mailboxes.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace hostsim {

namespace fs = std::filesystem;

namespace {

// The `\`-separated parts of a host path, empty parts dropped.
std::vector<std::string> PathParts(const std::string& path) {
    // Dropping empty parts lets a trailing separator do no harm: "Main.mb\!!!!Inbox\" gives just
    // "Main.mb" and "!!!!Inbox".
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '\\') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

std::string Trim(const std::string& text) {
    const char* blanks = " \t\r\n";
    std::size_t start = text.find_first_not_of(blanks);
    if (start == std::string::npos) return "";
    return text.substr(start, text.find_last_not_of(blanks) - start + 1);
}

}  // namespace

std::string ReadFile(const fs::path& path) {
    // A file that cannot be opened yields "", so a message with no flags file simply compares as
    // unread.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string WholeFolderPath(const std::string& mailbox, const std::string& hostFolder) {
    if (!hostFolder.empty() && hostFolder[0] == '\\') {
        std::string box = mailbox;
        // The folder brings its own leading `\`, so the mailbox gives up its trailing one:
        // "Main.mb\" and "\Work" join to "Main.mb\Work".
        if (!box.empty() && box.back() == '\\') box.pop_back();
        return box + hostFolder;
    }
    return hostFolder;
}

fs::path FolderOf(const fs::path& dataFolder, const std::string& mailbox, const std::string& hostFolder) {
    fs::path folder = dataFolder;
    for (const std::string& part : PathParts(WholeFolderPath(mailbox, hostFolder))) folder /= part;
    return folder;
}

fs::path StoreMessage(const fs::path& folder, const std::string& name, const std::string& text, bool read) {
    fs::create_directories(folder);
    fs::path file = folder / name;
    // The number is put before the original name each time: if "a.eml" is taken, "1-a.eml" is
    // tried, then "2-a.eml", so an existing message is not overwritten.
    for (int n = 1; fs::exists(file); ++n) file = folder / (std::to_string(n) + "-" + name);
    std::ofstream(file, std::ios::binary) << text;
    if (read) std::ofstream(file.string() + ".flags", std::ios::binary) << "R";
    return file;
}

std::vector<std::string> MailboxNames(const fs::path& dataFolder) {
    std::vector<std::string> names;
    std::istringstream list(ReadFile(dataFolder / "Folder.lst"));
    for (std::string line; std::getline(list, line);) {
        line = Trim(line);
        if (!line.empty()) names.push_back(line);
    }
    return names;
}

void PrintMailboxTree(const fs::path& dataFolder) {
    for (const std::string& mailbox : MailboxNames(dataFolder)) {
        std::printf("%s\\\n", mailbox.c_str());
        const fs::path box = dataFolder / mailbox;
        if (!fs::is_directory(box)) continue;
        std::vector<fs::path> folders;
        for (const auto& entry : fs::directory_iterator(box)) {
            if (entry.is_directory()) folders.push_back(entry.path());
        }
        // Directory iteration has no defined order; sorting keeps the printed tree the same from
        // run to run.
        std::sort(folders.begin(), folders.end());
        for (const fs::path& folder : folders) {
            std::printf("  %s\\\n", folder.filename().string().c_str());
            std::vector<fs::path> messages;
            for (const auto& entry : fs::directory_iterator(folder)) {
                if (entry.is_regular_file() && entry.path().extension() != ".flags") messages.push_back(entry.path());
            }
            std::sort(messages.begin(), messages.end());
            for (const fs::path& message : messages) {
                const bool read = ReadFile(message.string() + ".flags") == "R";
                std::printf("    %s [%s]", message.filename().string().c_str(), read ? "read" : "unread");
                std::istringstream lines(ReadFile(message));
                // The headers end at the first blank line. In a CRLF file getline leaves the "\r",
                // so that counts as blank too, and "X-" lines in the body are not printed.
                for (std::string line; std::getline(lines, line) && line != "\r" && !line.empty();) {
                    if (line.rfind("X-", 0) == 0) std::printf(" %s", Trim(line).c_str());
                }
                std::printf("\n");
            }
        }
    }
}

}  // namespace hostsim
