#pragma once

#include "lists/WhiteList.h"

#include <cstdint>
#include <set>
#include <string>

/// The user's own addresses: the "MailAddress" of every mailbox (account)
/// the host lists in its "Folder.lst".
class MyMailAddressInfo {
public:
    /// The host's data folder; a trailing `\` is added when missing.
    void SetDataFolder(const std::string& folder);

    /// Reads the accounts again when the folder list changed since the last
    /// read. A missing folder list keeps the current addresses.
    void Update();

    /// The address is one of the user's own (exact bytes).
    bool IsMyEmailAddress(const std::string& address) const;

    /// The domain is the domain part of one of the user's own addresses (exact bytes).
    bool IsMyDomain(const std::string& domain) const;

    const std::string& FolderListPath() const { return m_folderListPath; }

private:
    std::string m_dataFolder;
    std::string m_folderListPath;
    std::uint64_t m_folderListTime = 0;
    std::set<std::string> m_myEmailList;
};

extern MyMailAddressInfo g_myMailAddressInfo;

/// Send-time additions made while the settings sheet edits a copy of the
/// white list; merged into g_whiteList when the sheet has closed. Used only
/// under g_settingsLock.
extern WhiteList g_pendingWhiteList;

/// Set by the settings sheet, under g_settingsLock, while it holds its copies.
extern bool g_settingsSheetOpen;

/// White-lists the recipients of an outgoing message when the user asked for
/// it: To, Cc and Bcc, less the user's own addresses and the sender.
void WhiteListRecipients(const char* message);
