#include "lists/WhiteList.h"

#include "Util.h"
#include "lists/ListFile.h"

WhiteList g_whiteList;

namespace {

std::int32_t AddrTypeOf(const std::string& address) {
    return address.find('@') == std::string::npos ? AddrTypeDomain : AddrTypeEmail;
}

/// Negative, zero or positive as `a` sorts before, with or after `b`.
int CompareType(const WhiteListEntry& a, const WhiteListEntry& b) { return (a.addrType > b.addrType) - (a.addrType < b.addrType); }
int CompareAddress(const WhiteListEntry& a, const WhiteListEntry& b) { return a.emailAddr.compare(b.emailAddr); }
int CompareNote(const WhiteListEntry& a, const WhiteListEntry& b) { return a.note.compare(b.note); }

}  // namespace

int lists::WhiteListItem::Compare(int column, const WhiteListEntry& a, const WhiteListEntry& b) {
    using Field = int (*)(const WhiteListEntry&, const WhiteListEntry&);
    static const Field kByType[] = {CompareType, CompareAddress, CompareNote};
    static const Field kByAddress[] = {CompareAddress, CompareType, CompareNote};
    static const Field kByNote[] = {CompareNote, CompareType, CompareAddress};
    const Field* fields = column == 1 ? kByAddress : column == 2 ? kByNote : kByType;
    for (int i = 0; i < 3; ++i) {
        if (int order = fields[i](a, b)) return order;
    }
    return 0;
}

bool WhiteList::IsWhiteListed(const std::string& address) const {
    ScopedLock lock(Lock());
    if (Contains(address)) return true;
    const std::string domain = GetDomainPart(address);
    return !domain.empty() && Contains(domain);
}

bool WhiteList::CanAddOrUpdate(const std::string& address, bool& exists) const {
    exists = false;
    ScopedLock lock(Lock());
    auto found = Items().find(address);
    if (found == Items().end()) return true;
    if (!found->second.entry.note.empty()) return false;
    exists = true;
    return true;
}

void WhiteList::AddOrUpdate(const std::string& address, const std::string& note) {
    Store(address, lists::WhiteListItem{WhiteListEntry{address, note, AddrTypeOf(address)}});
}

bool WhiteList::AddAutomatically(const std::string& address, const std::string& note) {
    const std::string trimmedNote = Util::Trim(note);
    ScopedLock lock(Lock());
    bool exists = false;
    if (!CanAddOrUpdate(address, exists)) return false;
    if (exists && trimmedNote.empty()) return false;
    AddOrUpdate(address, trimmedNote);
    return true;
}

void WhiteList::Parse(std::string_view content) {
    ScopedLock lock(Lock());
    Clear();
    for (const std::string_view line : lists::SplitListLines(content)) {
        // The parts are split before they are trimmed: a line that begins with
        // a TAB has no address, and its note must not become one.
        std::string address;
        std::string note;
        const std::size_t tab = line.find('\t');
        if (tab != std::string_view::npos) {
            address = Util::CutToBytes(Util::Trim(line.substr(0, tab)), kMaxAddressBytes);
            note = Util::CutToBytes(Util::Trim(line.substr(tab + 1)), kMaxNoteBytes);
        } else {
            address = Util::CutToBytes(Util::Trim(line), kMaxAddressBytes);
        }
        if (!address.empty()) AddOrUpdate(address, note);
    }
}

std::string WhiteList::Serialize() const {
    ScopedLock lock(Lock());
    std::string content;
    for (const auto& item : Items()) {
        content += item.second.entry.emailAddr;
        content += '\t';
        content += item.second.entry.note;
        content += "\r\n";
    }
    return content;
}

bool WhiteList::Load(const std::string& path) { return lists::LoadListFile(*this, path); }

bool WhiteList::Save(const std::string& path) const {
    return lists::SaveListFile(path, Serialize(), "WhiteList::Save()");
}

std::string GetDomainPart(const std::string& address) {
    const std::size_t at = address.find('@');
    if (at == std::string::npos) return std::string();
    return Util::Trim(address.substr(at + 1));
}
