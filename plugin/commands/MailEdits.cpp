/*
 * Changes the plug-in's header field in a message and takes senders off the white list.
 * CutHeaderField and InsertHeaderLine only build new text; the two spam header functions supply
 * names and values from the settings, call them, and hand the result to the host. The white list
 * functions derive the same two keys from the From field and touch the shared list only under
 * SettingsLock.
 */
#include "commands/MailEdits.h"

#include "Locks.h"
#include "ScopedLock.h"
#include "Util.h"
#include "config/Settings.h"
#include "host/HostInterface.h"
#include "lists/WhiteList.h"
#include "text/Cp932.h"
#include "text/Text.h"

namespace commands {

namespace {

constexpr std::size_t kDisplayNameSize = 1024;

std::string SpamFieldName() { return "X-" + g_kestroProfile.GetSpamHeaderFieldName(); }

void WriteBack(const std::string& mailId, const std::string& text) {
    if (g_host.SetSource) g_host.SetSource(mailId.c_str(), text.c_str());
}

bool RemoveKey(const std::string& key) {
    // A key can be empty when the From field yields no address or domain.
    if (key.empty()) return false;
    // One lock around the lookup and the removal, as a send may change the list meanwhile.
    ScopedLock hold(SettingsLock());
    if (!g_whiteList.Contains(key)) return false;
    g_whiteList.Remove(key);
    return true;
}

// The sender's address and its domain, the white list's keys for the sender.
std::vector<std::string> SenderKeys(const std::string& source) {
    std::string displayName, address;
    Util::ParseFromAddress(Util::GetHeaderField(source, "From"), kDisplayNameSize, displayName, address);
    return {address, GetDomainPart(address)};
}

}  // namespace

bool CutHeaderField(std::string_view name, const char* text, std::size_t length, std::string* output) {
    if (!text || length == 0 || name.empty() || !output) return false;
    const std::string_view message(text, length);
    Util::HeaderFieldPos pos;
    if (!Util::FindHeaderField(message, name, pos) || pos.end <= pos.name) return false;
    // The output must not be the string that holds the text: the second append still reads from
    // the text after this assignment has overwritten the output.
    output->assign(message.substr(0, pos.name));
    output->append(message.substr(pos.end));
    return true;
}

bool InsertHeaderLine(std::string_view line, const char* text, std::size_t length, std::string* output,
                      std::string_view name) {
    if (!text || length == 0 || name.empty() || line.empty() || !output) return false;
    const std::string_view message(text, length);
    bool found = false;
    // Presence is tested through the flag, not the value, so a field with an empty value also
    // blocks the insertion.
    Util::GetHeaderField(message, name, &found);
    if (found) return false;
    output->assign(line);
    output->append(message);
    return true;
}

bool RemoveSpamHeaderFromMail(const std::string& mailId, const char* text, std::size_t length, std::string* written) {
    // Tested on the bare setting, because SpamFieldName() would still return "X-" and so never be
    // empty.
    if (g_kestroProfile.GetSpamHeaderFieldName().empty()) return false;
    std::string changed;
    if (!CutHeaderField(SpamFieldName(), text, length, &changed)) return false;
    WriteBack(mailId, changed);
    if (written) *written = std::move(changed);
    return true;
}

bool AddSpamHeaderToMail(const std::string& mailId, const char* text, std::size_t length, std::string* written) {
    const std::string name = g_kestroProfile.GetSpamHeaderFieldName();
    const std::string body = g_kestroProfile.GetSpamHeaderFieldBody();
    if (name.empty() || body.empty()) return false;
    const std::string fieldName = "X-" + name;
    // An unsure message found spam loses its unsure value: the field says one thing.
    std::string untagged;
    bool found = false;
    const std::string value = Util::Trim(Util::GetHeaderField(std::string_view(text ? text : "", text ? length : 0),
                                                              fieldName, &found));
    const std::string unsure = g_kestroProfile.GetUnsureHeaderFieldBody();
    // The cut runs only when the trimmed value matches the unsure setting. Any other value stays
    // in the text, and the insertion below then refuses. With name "Spam", body "Yes" and unsure
    // value "Maybe", "X-Spam: Maybe" is cut and "X-Spam: Yes" goes in front, while an existing
    // "X-Spam: Yes" leads to false.
    if (found && !unsure.empty() && cp932::EqualsNoCase(value, unsure) &&
        CutHeaderField(fieldName, text, length, &untagged)) {
        // From here the text points into the local string, which must stay alive and unchanged
        // until the insertion has copied it. The cut is not written back by itself, so if a second
        // field of that name makes the insertion refuse, the host's message is unchanged.
        text = untagged.c_str();
        length = untagged.size();
    }
    std::string changed;
    if (!InsertHeaderLine(fieldName + ": " + body + "\r\n", text, length, &changed, fieldName)) return false;
    WriteBack(mailId, changed);
    if (written) *written = std::move(changed);
    return true;
}

std::vector<std::string> RemoveSpamSenderFromWhiteList(const std::string& source) {
    std::vector<std::string> removed;
    // The lock is taken anew for each key, so the list may change between the address and the
    // domain.
    for (const std::string& key : SenderKeys(source)) {
        if (RemoveKey(key)) removed.push_back(key);
    }
    return removed;
}

std::vector<std::string> SpamSenderWhiteListEntries(const std::string& source) {
    std::vector<std::string> listed;
    // One lock spans both lookups, so the result reflects a single state of the list.
    ScopedLock hold(SettingsLock());
    for (const std::string& key : SenderKeys(source)) {
        if (!key.empty() && g_whiteList.Contains(key)) listed.push_back(key);
    }
    return listed;
}

}  // namespace commands
