#pragma once

#include "ScopedLock.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

/// Items kept in a byte-ordered map by a text key, beside a display order of
/// keys for the editor and a sort column and direction. When a lock is
/// attached every operation holds it for its whole run; the lock is
/// re-entrant, so callers may hold it around a sequence of calls.
///
/// Callers see the `entry` member of an `Item`. `Item::Compare(column, a, b)`
/// gives a negative, zero or positive number as entry `a` sorts before, with
/// or after entry `b` by that column.
template <typename Item>
class KeyedList {
public:
    using Entry = decltype(Item::entry);

    KeyedList() = default;

    /// A copy has the entries, display order and sort state, and no lock.
    KeyedList(const KeyedList& other) {
        ScopedLock lock(other.m_lock);
        other.CompactOrder();
        m_items = other.m_items;
        m_order = other.m_order;
        m_sortColumn = other.m_sortColumn;
        m_sortAscending = other.m_sortAscending;
    }

    /// Takes the entries, display order and sort state; keeps its own lock.
    KeyedList& operator=(const KeyedList& other) {
        if (this == &other) return *this;
        KeyedList copy(other);
        ScopedLock lock(m_lock);
        if (m_notingRemovals) {
            for (const auto& item : m_items) {
                if (!copy.m_items.count(item.first)) m_removedKeys.insert(item.first);
            }
            for (const auto& item : copy.m_items) m_removedKeys.erase(item.first);
        }
        m_items = std::move(copy.m_items);
        m_order = std::move(copy.m_order);
        m_removedFromOrder.clear();
        m_sortColumn = copy.m_sortColumn;
        m_sortAscending = copy.m_sortAscending;
        return *this;
    }

    void SetLock(CriticalSection* lock) { m_lock = lock; }
    /// The attached lock, or null; hold it around a sequence of calls.
    CriticalSection* Lock() const { return m_lock; }

    /// True when `key` is a key, byte for byte.
    bool Contains(const std::string& key) const {
        ScopedLock lock(m_lock);
        return m_items.count(key) != 0;
    }

    void Remove(const std::string& key) {
        ScopedLock lock(m_lock);
        if (m_items.erase(key) == 0) return;
        if (m_notingRemovals) m_removedKeys.insert(key);
        // Taken out of the display order when the order is next read, so that
        // removing many keys one by one does not shift the order each time.
        m_removedFromOrder.insert(key);
    }

    /// Empties the list; the sort state stays.
    void Clear() {
        ScopedLock lock(m_lock);
        if (m_notingRemovals) {
            for (const auto& item : m_items) m_removedKeys.insert(item.first);
        }
        m_items.clear();
        m_order.clear();
        m_removedFromOrder.clear();
    }

    /// Stable sort of the display order by the sort column and direction.
    void Sort() {
        ScopedLock lock(m_lock);
        CompactOrder();
        const int column = m_sortColumn;
        const bool ascending = m_sortAscending;
        std::stable_sort(m_order.begin(), m_order.end(), [&](const std::string& a, const std::string& b) {
            const int order = Item::Compare(column, m_items.at(a).entry, m_items.at(b).entry);
            return ascending ? order < 0 : order > 0;
        });
    }

    void SetSortColumn(int column) {
        ScopedLock lock(m_lock);
        m_sortColumn = column;
    }

    int GetSortColumn() const {
        ScopedLock lock(m_lock);
        return m_sortColumn;
    }

    void SetSortAscending(bool ascending) {
        ScopedLock lock(m_lock);
        m_sortAscending = ascending;
    }

    bool GetSortAscending() const {
        ScopedLock lock(m_lock);
        return m_sortAscending;
    }

    int Count() const {
        ScopedLock lock(m_lock);
        return static_cast<int>(m_items.size());
    }

    /// The entry at a display index; the empty entry for an index outside.
    Entry EntryAt(int index) const {
        ScopedLock lock(m_lock);
        CompactOrder();
        if (index < 0 || static_cast<std::size_t>(index) >= m_order.size()) return Entry();
        return m_items.at(m_order[static_cast<std::size_t>(index)]).entry;
    }

    /// Display index of `key`, or -1.
    int IndexOf(const std::string& key) const {
        ScopedLock lock(m_lock);
        CompactOrder();
        auto found = std::find(m_order.begin(), m_order.end(), key);
        return found == m_order.end() ? -1 : static_cast<int>(found - m_order.begin());
    }

    /// Removes the entry at a display index; false for an index outside.
    bool RemoveAt(int index) {
        ScopedLock lock(m_lock);
        CompactOrder();
        if (index < 0 || static_cast<std::size_t>(index) >= m_order.size()) return false;
        const std::string key = m_order[static_cast<std::size_t>(index)];
        Remove(key);
        return true;
    }

    /// Every entry in display order.
    std::vector<Entry> Entries() const {
        ScopedLock lock(m_lock);
        CompactOrder();
        std::vector<Entry> entries;
        entries.reserve(m_order.size());
        for (const std::string& key : m_order) entries.push_back(m_items.at(key).entry);
        return entries;
    }

    /// While on, every key removed (by Remove, Clear or an assignment that
    /// drops it) is noted until it is stored again; turning it on or off
    /// forgets what was noted. For a live list that could not be read from
    /// its file: what it holds and what was noted are the changes to lay over
    /// the file once it can be read (TakeChanges).
    void NoteRemovals(bool on) {
        ScopedLock lock(m_lock);
        m_notingRemovals = on;
        m_removedKeys.clear();
    }

    /// Lays the changes noted in `changes` over this list: the keys removed
    /// there are removed here, and its entries are stored here whole, a new
    /// key going to the end of the display order, wherever
    /// `Item::Overrides(theirs, ours)` says that theirs replaces ours (null
    /// when this list lacks the key).
    void TakeChanges(const KeyedList& changes) {
        ScopedLock lock(m_lock);
        ScopedLock theirs(changes.m_lock);
        changes.CompactOrder();
        for (const std::string& key : changes.m_removedKeys) Remove(key);
        for (const std::string& key : changes.m_order) {
            const Item& item = changes.m_items.at(key);
            const auto ours = m_items.find(key);
            if (Item::Overrides(item, ours == m_items.end() ? nullptr : &ours->second)) Store(key, item);
        }
    }

protected:
    /// Stores `item` whole under `key`, replacing what was there; a new key
    /// goes to the end of the display order.
    void Store(const std::string& key, Item item) {
        ScopedLock lock(m_lock);
        if (m_notingRemovals) m_removedKeys.erase(key);
        auto inserted = m_items.insert_or_assign(key, std::move(item));
        if (!inserted.second) return;
        // A key removed and stored again goes to the end, not back to its old place.
        if (m_removedFromOrder.count(key)) CompactOrder();
        m_order.push_back(key);
    }

    /// Every item by key in byte order; use it while holding `Lock()`.
    const std::map<std::string, Item>& Items() const { return m_items; }

private:
    /// Drops the removed keys from the display order; call it holding the lock.
    void CompactOrder() const {
        if (m_removedFromOrder.empty()) return;
        m_order.erase(std::remove_if(m_order.begin(), m_order.end(),
                                     [this](const std::string& key) { return m_removedFromOrder.count(key) != 0; }),
                      m_order.end());
        m_removedFromOrder.clear();
    }

    CriticalSection* m_lock = nullptr;
    std::map<std::string, Item> m_items;
    // The display order may still hold keys of m_removedFromOrder; every
    // reader of the order compacts it first.
    mutable std::vector<std::string> m_order;
    mutable std::set<std::string> m_removedFromOrder;
    int m_sortColumn = 0;
    bool m_sortAscending = true;
    bool m_notingRemovals = false;
    std::set<std::string> m_removedKeys;
};
