#pragma once

#include "ScopedLock.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

/// `addrType` of an entry whose text holds an "@", and of a bare domain.
constexpr std::int32_t AddrTypeEmail = 0;
constexpr std::int32_t AddrTypeDomain = 1;

/// One listed address or domain.
struct WhiteListEntry {
    std::string emailAddr;
    std::string note;
    std::int32_t addrType = AddrTypeEmail;

    bool operator==(const WhiteListEntry& other) const {
        return emailAddr == other.emailAddr && note == other.note && addrType == other.addrType;
    }
};

/// Addresses and domains whose mail is never spam. Entries are kept in byte
/// order of their address, beside a display order for the editor. When a lock
/// is attached every operation holds it for its whole run; the lock is
/// re-entrant, so callers may hold it around a sequence of calls.
class WhiteList {
public:
    static constexpr std::size_t kMaxAddressBytes = 256;
    static constexpr std::size_t kMaxNoteBytes = 512;

    WhiteList() = default;
    /// A copy has the entries, display order and sort state, and no lock.
    WhiteList(const WhiteList& other);
    /// Takes the entries, display order and sort state; keeps its own lock.
    WhiteList& operator=(const WhiteList& other);

    void SetLock(CriticalSection* lock);

    /// True when `address` is a key, byte for byte.
    bool Contains(const std::string& address) const;

    /// True when `address` is a key, or its domain part is non-empty and a key.
    bool IsWhiteListed(const std::string& address) const;

    /// Whether an automatic add may touch `address`: true when it is absent,
    /// or listed with an empty note (then `exists` is set); false when it is
    /// listed with a note.
    bool CanAddOrUpdate(const std::string& address, bool& exists) const;

    /// Stores an entry for `address` whole, its type given by the "@" rule; a
    /// new key goes to the end of the display order.
    void AddOrUpdate(const std::string& address, const std::string& note);

    /// The rule for every address added without the user typing it: an absent
    /// address is added, an entry without a note gets the note when one is
    /// known, an entry the user has annotated stays as it is. The note is
    /// trimmed first. True when the list changed.
    bool AddAutomatically(const std::string& address, const std::string& note);

    void Remove(const std::string& address);

    /// Empties the list; the sort state stays.
    void Clear();

    /// Replaces the contents with the file's; a file that cannot be read
    /// leaves the list empty. False in that case.
    bool Load(const std::string& path);

    /// Writes every entry in byte order of its address. The old file is
    /// replaced only by a complete new one; a failure leaves it as it was,
    /// logs at ERROR and gives false.
    bool Save(const std::string& path) const;

    /// Stable sort of the display order by the sort column and direction.
    void Sort();

    void SetSortColumn(int column);
    int GetSortColumn() const;
    void SetSortAscending(bool ascending);
    bool GetSortAscending() const;

    int Count() const;

    /// The entry at a display index; the empty entry for an index outside.
    WhiteListEntry EntryAt(int index) const;

    /// Display index of `address`, or -1.
    int IndexOf(const std::string& address) const;

    /// Removes the entry at a display index; false for an index outside.
    bool RemoveAt(int index);

    /// Every entry in display order.
    std::vector<WhiteListEntry> Entries() const;

private:
    CriticalSection* m_lock = nullptr;
    std::map<std::string, WhiteListEntry> m_entries;
    std::vector<std::string> m_order;
    int m_sortColumn = 0;
    bool m_sortAscending = true;
};

/// The text after the first "@", blanks trimmed; empty without an "@".
std::string GetDomainPart(const std::string& address);

/// The live white list.
extern WhiteList g_whiteList;
