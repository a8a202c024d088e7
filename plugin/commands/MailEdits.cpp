/*
 * Edits a message's header as plain text and takes spam senders off the white list. The text
 * functions build the changed message in the caller's string and touch neither the host nor the
 * settings. The mail functions build the field name from the settings, run those text functions,
 * and write back to the host only when they succeed.
 */
#include "commands/MailEdits.h"

#include "Locks.h"
#include "ScopedLock.h"
#include "Util.h"
#include "config/Settings.h"
#include "host/HostInterface.h"
#include "lists/WhiteList.h"

namespace commands {

namespace {

constexpr std::size_t kDisplayNameSize = 1024;

std::string SpamFieldName() { return "X-" + g_kestroProfile.GetSpamHeaderFieldName(); }

void WriteBack(const std::string& mailId, const std::string& text) {
    if (g_host.SetSource) g_host.SetSource(mailId.c_str(), text.c_str());
}

bool RemoveKey(const std::string& key) {
    if (key.empty()) return false;
    // One lock around the lookup and the removal, as a send may change the list meanwhile.
    ScopedLock hold(SettingsLock());
    if (!g_whiteList.Contains(key)) return false;
    g_whiteList.Remove(key);
    return true;
}

}  // namespace

bool CutHeaderField(std::string_view name, const char* text, std::size_t length, std::string* output) {
    if (!text || length == 0 || name.empty() || !output) return false;
    const std::string_view message(text, length);
    Util::HeaderFieldPos pos;
    if (!Util::FindHeaderField(message, name, pos) || pos.end <= pos.name) return false;
    // Joins what lies before the field to what lies after it: with name at 6 and end at 14, bytes
    // 0 to 5 and those from 14 on stay.
    output->assign(message.substr(0, pos.name));
    output->append(message.substr(pos.end));
    return true;
}

bool InsertHeaderLine(std::string_view line, const char* text, std::size_t length, std::string* output,
                      std::string_view name) {
    if (!text || length == 0 || name.empty() || line.empty() || !output) return false;
    const std::string_view message(text, length);
    bool found = false;
    Util::GetHeaderField(message, name, &found);
    if (found) return false;
    // No line break is added here, so `line` must bring its own CR LF or it would run into the
    // first header line.
    output->assign(line);
    output->append(message);
    return true;
}

bool RemoveSpamHeaderFromMail(const std::string& mailId, const char* text, std::size_t length) {
    // Tested on the bare setting, because "X-" in front makes the full field name non-empty and
    // CutHeaderField would not refuse it.
    if (g_kestroProfile.GetSpamHeaderFieldName().empty()) return false;
    std::string changed;
    if (!CutHeaderField(SpamFieldName(), text, length, &changed)) return false;
    WriteBack(mailId, changed);
    return true;
}

bool AddSpamHeaderToMail(const std::string& mailId, const char* text, std::size_t length) {
    // Read once, so that the field searched for and the line inserted carry the same name even if
    // the setting changes meanwhile.
    const std::string name = g_kestroProfile.GetSpamHeaderFieldName();
    const std::string body = g_kestroProfile.GetSpamHeaderFieldBody();
    if (name.empty() || body.empty()) return false;
    const std::string fieldName = "X-" + name;
    std::string changed;
    if (!InsertHeaderLine(fieldName + ": " + body + "\r\n", text, length, &changed, fieldName)) return false;
    WriteBack(mailId, changed);
    return true;
}

bool RemoveSpamSenderFromWhiteList(const std::string& source) {
    std::string displayName, address;
    Util::ParseFromAddress(Util::GetHeaderField(source, "From"), kDisplayNameSize, displayName, address);
    // Both removals run before the results are joined; a direct || of the calls would skip the
    // domain once the address was removed.
    const bool addressRemoved = RemoveKey(address);
    const bool domainRemoved = RemoveKey(GetDomainPart(address));
    return addressRemoved || domainRemoved;
}

}  // namespace commands
