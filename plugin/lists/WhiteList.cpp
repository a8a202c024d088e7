/*
 * Keeps white-list entries in a KeyedList under byte-exact keys, each an address or a bare domain,
 * and converts them to and from TAB-separated lines. Parse and AddOrUpdate store through Put
 * unconditionally, while AddAutomatically first asks CanAddOrUpdate, so that it never replaces a
 * note. Lookups try the whole address, then its domain. The list's lock is re-entrant, which lets
 * methods hold it around calls that take it again.
 */
#include "lists/WhiteList.h"

#include "Util.h"
#include "lists/ListFile.h"
#include "text/Cp932.h"

WhiteList g_whiteList;

namespace {

std::int32_t AddrTypeOf(const std::string& address) {
    return address.find('@') == std::string::npos ? AddrTypeDomain : AddrTypeEmail;
}

/// Negative, zero or positive as `a` sorts before, with or after `b`.
int CompareType(const WhiteListEntry& a, const WhiteListEntry& b) { return (a.addrType > b.addrType) - (a.addrType < b.addrType); }
int CompareAddress(const WhiteListEntry& a, const WhiteListEntry& b) { return a.emailAddr.compare(b.emailAddr); }
int CompareNote(const WhiteListEntry& a, const WhiteListEntry& b) { return a.note.compare(b.note); }

/// Without a lead byte that ends the text alone: it is no character, and in a
/// note, the last field of its line, it would take the CR of the line end as
/// its trail byte when the file is read again.
std::string WithoutLoneLeadByte(std::string text) {
    // Walks whole characters because a trail byte can have a lead byte's value: in the bytes 83
    // 83, one character, `last` stays 0 and nothing is removed.
    std::size_t last = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += cp932::CharLength(text, pos)) last = pos;
    if (!text.empty() && last == text.size() - 1 && cp932::IsLeadByte(static_cast<unsigned char>(text[last]))) {
        text.pop_back();
    }
    return text;
}

}  // namespace

std::string lists::MakeWhiteListAddress(std::string_view text) {
    // Trimmed before the cut so that outer blanks use up none of the byte limit, and again after
    // it because the cut may end on a blank.
    return Util::Trim(Util::CutToBytes(Util::Trim(Util::FlattenToLine(text)), WhiteList::kMaxAddressBytes));
}

std::string lists::MakeWhiteListNote(std::string_view text, std::size_t maxBytes) {
    return Util::Trim(WithoutLoneLeadByte(Util::CutToBytes(Util::Trim(Util::FlattenToLine(text)), maxBytes)));
}

int lists::WhiteListItem::Compare(int column, const WhiteListEntry& a, const WhiteListEntry& b) {
    using Field = int (*)(const WhiteListEntry&, const WhiteListEntry&);
    static const Field kByType[] = {CompareType, CompareAddress, CompareNote};
    static const Field kByAddress[] = {CompareAddress, CompareType, CompareNote};
    static const Field kByNote[] = {CompareNote, CompareType, CompareAddress};
    // Any column other than 1 or 2 sorts by type. The remaining fields break ties, and a
    // descending sort reverses those too.
    const Field* fields = column == 1 ? kByAddress : column == 2 ? kByNote : kByType;
    for (int i = 0; i < 3; ++i) {
        if (int order = fields[i](a, b)) return order;
    }
    return 0;
}

bool lists::WhiteListItem::Overrides(const WhiteListItem& theirs, const WhiteListItem* ours) {
    // An automatic entry replaces an existing one only to fill an empty note: against "Ann" in the
    // file, an automatic "Bob" is dropped.
    if (!theirs.automatic || !ours) return true;
    return ours->entry.note.empty() && !theirs.entry.note.empty();
}

bool WhiteList::IsWhiteListed(const std::string& address) const { return FindWhiteListed(address).has_value(); }

std::optional<std::string> WhiteList::FindWhiteListed(const std::string& address) const {
    ScopedLock lock(Lock());
    if (Contains(address)) return address;
    std::string domain = GetDomainPart(address);
    if (!domain.empty() && Contains(domain)) return domain;
    return std::nullopt;
}

bool WhiteList::CanAddOrUpdate(const std::string& address, bool& exists) const {
    exists = false;
    ScopedLock lock(Lock());
    auto found = Items().find(address);
    if (found == Items().end()) return true;
    // `exists` stays false here although the key is present; it is true only for an entry whose
    // note is empty.
    if (!found->second.entry.note.empty()) return false;
    exists = true;
    return true;
}

void WhiteList::AddOrUpdate(const std::string& address, const std::string& note) { Put(address, note, false); }

void WhiteList::Put(const std::string& address, const std::string& note, bool automatic) {
    // What reaches the file must not split its line, whoever made the entry.
    const std::string key = Util::FlattenToLine(address);
    Store(key, lists::WhiteListItem{WhiteListEntry{key, Util::FlattenToLine(note), AddrTypeOf(key)}, automatic});
}

bool WhiteList::AddAutomatically(const std::string& address, const std::string& note) {
    const std::string key = Util::Trim(Util::FlattenToLine(address));
    const std::string trimmedNote = lists::MakeWhiteListNote(note, std::string::npos);
    if (key.empty()) return false;
    // Held from the check to the store, so that no other thread can add a note in between.
    ScopedLock lock(Lock());
    bool exists = false;
    if (!CanAddOrUpdate(key, exists)) return false;
    if (exists && trimmedNote.empty()) return false;
    Put(key, trimmedNote, true);
    return true;
}

void WhiteList::Parse(std::string_view content) {
    ScopedLock lock(Lock());
    Clear();
    for (const std::string_view fileLine : lists::SplitListLines(content)) {
        // The line is trimmed before it is split, so a line that begins with a
        // TAB (an empty first column) is read from its first field.
        const std::string line = Util::Trim(fileLine);
        const std::size_t tab = line.find('\t');
        const std::string address = lists::MakeWhiteListAddress(std::string_view(line).substr(0, tab));
        const std::string note = tab == std::string::npos
                                     ? std::string()
                                     : lists::MakeWhiteListNote(std::string_view(line).substr(tab + 1), kMaxNoteBytes);
        // A repeated address keeps its first display place but takes the later line's note.
        // Entries read here are not marked automatic.
        if (!address.empty()) AddOrUpdate(address, note);
    }
}

std::string WhiteList::Serialize() const {
    ScopedLock lock(Lock());
    std::string content;
    // Written in key order, not display order, so equal entries give equal text, which
    // ReadListFile relies on to detect changes. The automatic mark is not written.
    for (const auto& item : Items()) {
        content += item.second.entry.emailAddr;
        content += '\t';
        content += item.second.entry.note;
        content += "\r\n";
    }
    return content;
}

platform::SysResult WhiteList::Load(const std::string& path) { return lists::LoadListFile(*this, path); }

bool WhiteList::Save(const std::string& path) const {
    return lists::SaveListFile(path, Serialize(), "WhiteList::Save()");
}

std::string GetDomainPart(const std::string& address) {
    // Splits at the first '@': "a@b@c" gives "b@c", and "a@" gives an empty text.
    const std::size_t at = address.find('@');
    if (at == std::string::npos) return std::string();
    return Util::Trim(address.substr(at + 1));
}
