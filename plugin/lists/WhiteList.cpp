#include "lists/WhiteList.h"

#include "Util.h"
#include "lists/ListFile.h"

#include <algorithm>

WhiteList g_whiteList;

namespace {

std::int32_t AddrTypeOf(const std::string& address) {
    return address.find('@') == std::string::npos ? AddrTypeDomain : AddrTypeEmail;
}

/// Negative, zero or positive as `a` sorts before, with or after `b`.
int CompareType(const WhiteListEntry& a, const WhiteListEntry& b) { return (a.addrType > b.addrType) - (a.addrType < b.addrType); }
int CompareAddress(const WhiteListEntry& a, const WhiteListEntry& b) { return a.emailAddr.compare(b.emailAddr); }
int CompareNote(const WhiteListEntry& a, const WhiteListEntry& b) { return a.note.compare(b.note); }

int CompareForSort(int column, const WhiteListEntry& a, const WhiteListEntry& b) {
    using Compare = int (*)(const WhiteListEntry&, const WhiteListEntry&);
    static const Compare kByType[] = {CompareType, CompareAddress, CompareNote};
    static const Compare kByAddress[] = {CompareAddress, CompareType, CompareNote};
    static const Compare kByNote[] = {CompareNote, CompareType, CompareAddress};
    const Compare* fields = column == 1 ? kByAddress : column == 2 ? kByNote : kByType;
    for (int i = 0; i < 3; ++i) {
        if (int order = fields[i](a, b)) return order;
    }
    return 0;
}

}  // namespace

WhiteList::WhiteList(const WhiteList& other) {
    ScopedLock lock(other.m_lock);
    m_entries = other.m_entries;
    m_order = other.m_order;
    m_sortColumn = other.m_sortColumn;
    m_sortAscending = other.m_sortAscending;
}

WhiteList& WhiteList::operator=(const WhiteList& other) {
    if (this == &other) return *this;
    WhiteList copy(other);
    ScopedLock lock(m_lock);
    m_entries = std::move(copy.m_entries);
    m_order = std::move(copy.m_order);
    m_sortColumn = copy.m_sortColumn;
    m_sortAscending = copy.m_sortAscending;
    return *this;
}

void WhiteList::SetLock(CriticalSection* lock) { m_lock = lock; }

bool WhiteList::Contains(const std::string& address) const {
    ScopedLock lock(m_lock);
    return m_entries.count(address) != 0;
}

bool WhiteList::IsWhiteListed(const std::string& address) const {
    ScopedLock lock(m_lock);
    if (m_entries.count(address) != 0) return true;
    const std::string domain = GetDomainPart(address);
    return !domain.empty() && m_entries.count(domain) != 0;
}

bool WhiteList::CanAddOrUpdate(const std::string& address, bool& exists) const {
    exists = false;
    ScopedLock lock(m_lock);
    auto found = m_entries.find(address);
    if (found == m_entries.end()) return true;
    if (!found->second.note.empty()) return false;
    exists = true;
    return true;
}

void WhiteList::AddOrUpdate(const std::string& address, const std::string& note) {
    ScopedLock lock(m_lock);
    auto inserted = m_entries.insert_or_assign(address, WhiteListEntry{address, note, AddrTypeOf(address)});
    if (inserted.second) m_order.push_back(address);
}

bool WhiteList::AddAutomatically(const std::string& address, const std::string& note) {
    const std::string trimmedNote = Util::Trim(note);
    ScopedLock lock(m_lock);
    bool exists = false;
    if (!CanAddOrUpdate(address, exists)) return false;
    if (exists && trimmedNote.empty()) return false;
    AddOrUpdate(address, trimmedNote);
    return true;
}

void WhiteList::Remove(const std::string& address) {
    ScopedLock lock(m_lock);
    if (m_entries.erase(address) == 0) return;
    m_order.erase(std::find(m_order.begin(), m_order.end(), address));
}

void WhiteList::Clear() {
    ScopedLock lock(m_lock);
    m_entries.clear();
    m_order.clear();
}

bool WhiteList::Load(const std::string& path) {
    ScopedLock lock(m_lock);
    Clear();
    std::vector<std::string> lines;
    if (!lists::ReadListLines(path, lines)) return false;
    for (const std::string& line : lines) {
        // The parts are split before they are trimmed: a line that begins with
        // a TAB has no address, and its note must not become one.
        std::string address;
        std::string note;
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos) {
            address = Util::CutToBytes(Util::Trim(line.substr(0, tab)), kMaxAddressBytes);
            note = Util::CutToBytes(Util::Trim(line.substr(tab + 1)), kMaxNoteBytes);
        } else {
            address = Util::CutToBytes(Util::Trim(line), kMaxAddressBytes);
        }
        if (!address.empty()) AddOrUpdate(address, note);
    }
    return true;
}

bool WhiteList::Save(const std::string& path) const {
    std::string content;
    {
        ScopedLock lock(m_lock);
        for (const auto& item : m_entries) {
            content += item.second.emailAddr;
            content += '\t';
            content += item.second.note;
            content += "\r\n";
        }
    }
    return lists::SaveListFile(path, content, "WhiteList::Save()");
}

void WhiteList::Sort() {
    ScopedLock lock(m_lock);
    const int column = m_sortColumn;
    const bool ascending = m_sortAscending;
    std::stable_sort(m_order.begin(), m_order.end(), [&](const std::string& a, const std::string& b) {
        const int order = CompareForSort(column, m_entries.at(a), m_entries.at(b));
        return ascending ? order < 0 : order > 0;
    });
}

void WhiteList::SetSortColumn(int column) {
    ScopedLock lock(m_lock);
    m_sortColumn = column;
}

int WhiteList::GetSortColumn() const {
    ScopedLock lock(m_lock);
    return m_sortColumn;
}

void WhiteList::SetSortAscending(bool ascending) {
    ScopedLock lock(m_lock);
    m_sortAscending = ascending;
}

bool WhiteList::GetSortAscending() const {
    ScopedLock lock(m_lock);
    return m_sortAscending;
}

int WhiteList::Count() const {
    ScopedLock lock(m_lock);
    return static_cast<int>(m_entries.size());
}

WhiteListEntry WhiteList::EntryAt(int index) const {
    ScopedLock lock(m_lock);
    if (index < 0 || static_cast<std::size_t>(index) >= m_order.size()) return WhiteListEntry();
    return m_entries.at(m_order[static_cast<std::size_t>(index)]);
}

int WhiteList::IndexOf(const std::string& address) const {
    ScopedLock lock(m_lock);
    auto found = std::find(m_order.begin(), m_order.end(), address);
    return found == m_order.end() ? -1 : static_cast<int>(found - m_order.begin());
}

bool WhiteList::RemoveAt(int index) {
    ScopedLock lock(m_lock);
    if (index < 0 || static_cast<std::size_t>(index) >= m_order.size()) return false;
    const std::string address = m_order[static_cast<std::size_t>(index)];
    Remove(address);
    return true;
}

std::vector<WhiteListEntry> WhiteList::Entries() const {
    ScopedLock lock(m_lock);
    std::vector<WhiteListEntry> entries;
    entries.reserve(m_order.size());
    for (const std::string& key : m_order) entries.push_back(m_entries.at(key));
    return entries;
}

std::string GetDomainPart(const std::string& address) {
    const std::size_t at = address.find('@');
    if (at == std::string::npos) return std::string();
    return Util::Trim(address.substr(at + 1));
}
