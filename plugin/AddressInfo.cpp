/*
 * Keeps the set of the user's own mail addresses and uses it to decide which recipients of an
 * outgoing message enter the white list. SetDataFolder must run before Update, which fills the set
 * from the host's files; the two queries then only look into that set. WhiteListRecipients drops
 * own addresses and the sender, and adds the rest either to the live list, which it saves, or to
 * the pending list while the settings sheet is open.
 */
#include "AddressInfo.h"

#include "text/Cp932.h"
#include "mail/Recipients.h"
#include "Locks.h"
#include "Paths.h"
#include "Util.h"
#include "config/Settings.h"
#include "lists/LiveLists.h"
#include "log/Logger.h"
#include "platform/Files.h"
#include "platform/Profile.h"

#include <cstdio>
#include <map>

MyMailAddressInfo g_myMailAddressInfo;
WhiteList g_pendingWhiteList;
bool g_settingsSheetOpen = false;

void MyMailAddressInfo::SetDataFolder(const std::string& folder) {
    m_dataFolder = folder;
    // In code page 932 the byte of a backslash can also be the second half of a two-byte
    // character, so a plain test of the last byte could take such a folder name as already ended.
    if (!cp932::EndsWithChar(m_dataFolder, '\\')) m_dataFolder += '\\';
    m_folderListPath = m_dataFolder + "Folder.lst";
}

void MyMailAddressInfo::Update() {
    const platform::FileState state = platform::GetFileState(m_folderListPath);
    if (!state.exists) return;
    // Only the folder list's own write time decides: an edit to a Mailbox.ini alone does not cause
    // a new read.
    if (state.lastWriteTime == m_folderListTime) return;
    m_folderListTime = state.lastWriteTime;

    std::string folderList;
    platform::ReadWholeFile(m_folderListPath, folderList);
    std::set<std::string> addresses;
    std::size_t start = 0;
    while (start < folderList.size()) {
        std::size_t end = folderList.find('\n', start);
        // The last line may lack its line feed. For "a\nb" the pieces are 0 to 1 and 2 to 3; start
        // then becomes 4 and ends the loop.
        if (end == std::string::npos) end = folderList.size();
        const std::string mailbox = Util::Trim(std::string_view(folderList).substr(start, end - start));
        start = end + 1;
        if (mailbox.empty()) continue;
        char path[1040];
        std::snprintf(path, sizeof path, "%s%s\\Mailbox.ini", m_dataFolder.c_str(), mailbox.c_str());
        const std::string address = Util::Trim(platform::ReadProfileText(path, "Account", "MailAddress", ""));
        if (!address.empty()) addresses.insert(address);
    }
    m_myEmailList.swap(addresses);

    LogWrite(LOG_SITE(LOG_DEBUG, "MyMailAddressInfo::Update()"), "update m_myEmailList.");
    for (const std::string& address : m_myEmailList) {
        LogWrite(LOG_SITE(LOG_DEBUG, "MyMailAddressInfo::Update()"), "m_myEmailList: [%s].", address.c_str());
    }
}

bool MyMailAddressInfo::IsMyEmailAddress(const std::string& address) const { return m_myEmailList.count(address) != 0; }

bool MyMailAddressInfo::IsMyDomain(const std::string& domain) const {
    for (const std::string& address : m_myEmailList) {
        const std::string own = GetDomainPart(address);
        // An own address without a domain part must not match an empty domain.
        if (!own.empty() && own == domain) return true;
    }
    return false;
}

void WhiteListRecipients(const char* message) {
    constexpr const char* kFunction = "BKC_OnSend()";
    if (!message) {
        LogWrite(LOG_SITE(LOG_WARN, kFunction), "lpMessage == 0.");
        return;
    }
    if (!g_kestroProfile.GetAddToAddrToWhiteListOnSend()) return;

    std::string senderName, sender;
    Util::ParseFromAddress(Util::GetHeaderField(message, "From"), 4096, senderName, sender);
    // Keyed by address, so one named in both To and Cc is handled once.
    std::map<std::string, std::string> recipients;
    for (const char* field : {"To", "Cc", "Bcc"}) CollectRecipients(Util::GetHeaderField(message, field), recipients);

    // Held until after the save, so the sheet cannot open or close between the choice of list and
    // the write.
    ScopedLock hold(SettingsLock());
    ReadUnreadLiveLists(ReadAgain::Now);
    bool changed = false;
    for (const auto& [address, name] : recipients) {
        if (g_myMailAddressInfo.IsMyEmailAddress(address)) {
            LogWrite(LOG_SITE(LOG_INFO, kFunction), "in my email list: email: [%s].", address.c_str());
            continue;
        }
        if (address == sender) {
            LogWrite(LOG_SITE(LOG_INFO, kFunction), "in from: email: [%s].", address.c_str());
            continue;
        }
        if (g_settingsSheetOpen) {
            g_pendingWhiteList.AddAutomatically(address, name);
        } else if (g_whiteList.AddAutomatically(address, name)) {
            LogWrite(LOG_SITE(LOG_INFO, kFunction), "add or update white list: [%s].", address.c_str());
            changed = true;
        }
    }
    // One save covers all additions; pending ones are not written here.
    if (!g_settingsSheetOpen && changed) SaveLiveWhiteList();
}
