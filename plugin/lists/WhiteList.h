#pragma once

#include "lists/KeyedList.h"
#include "platform/SysResult.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

/// The key an entry is listed under.
inline const std::string& KeyOf(const WhiteListEntry& entry) { return entry.emailAddr; }

namespace lists {

/// What the white list stores under an address.
struct WhiteListItem {
    WhiteListEntry entry;
    /// Stored by the automatic-add rule rather than by the user's hand.
    bool automatic = false;

    /// Orders by the sort column (0 type, 1 address, 2 note), then by the
    /// other fields.
    static int Compare(int column, const WhiteListEntry& a, const WhiteListEntry& b);

    /// Whether `theirs`, stored while the list could not be read, replaces
    /// `ours`, the file's entry for the same key (null when the file has
    /// none): an entry the user made does; an automatic one only as the
    /// automatic-add rule would have let it, so a note in the file is kept.
    static bool Overrides(const WhiteListItem& theirs, const WhiteListItem* ours);
};

/// An address as the list keeps it: made one line (Util::FlattenToLine),
/// trimmed of blanks, cut to WhiteList::kMaxAddressBytes, trimmed again.
std::string MakeWhiteListAddress(std::string_view text);

/// A note as the list keeps it: made one line, trimmed, cut to `maxBytes`, a
/// lead byte left alone at its end dropped, trimmed again.
std::string MakeWhiteListNote(std::string_view text, std::size_t maxBytes);

}  // namespace lists

/// Addresses and domains whose mail is never spam. Entries are kept in byte
/// order of their address, beside a display order for the editor. When a lock
/// is attached every operation holds it for its whole run; the lock is
/// re-entrant, so callers may hold it around a sequence of calls.
class WhiteList : public KeyedList<lists::WhiteListItem> {
public:
    static constexpr std::size_t kMaxAddressBytes = 256;
    static constexpr std::size_t kMaxNoteBytes = 512;

    /// True when `address` is a key, or its domain part is non-empty and a key.
    bool IsWhiteListed(const std::string& address) const;

    /// The key that white-lists `address`: the address itself, else its
    /// non-empty domain part; nothing when neither is a key.
    std::optional<std::string> FindWhiteListed(const std::string& address) const;

    /// Whether an automatic add may touch `address`: true when it is absent,
    /// or listed with an empty note (then `exists` is set); false when it is
    /// listed with a note.
    bool CanAddOrUpdate(const std::string& address, bool& exists) const;

    /// Stores an entry for `address` whole, its type given by the "@" rule; a
    /// new key goes to the end of the display order. TAB, CR and LF in either
    /// text are made spaces first (Util::FlattenToLine), so no entry splits
    /// its line in the file.
    void AddOrUpdate(const std::string& address, const std::string& note);

    /// The rule for every address added without the user typing it: an absent
    /// address is added, an entry without a note gets the note when one is
    /// known, an entry the user has annotated stays as it is. Both texts are
    /// made one line and trimmed first (a folded display name joined as
    /// incoming filtering joins it). True when the list changed.
    bool AddAutomatically(const std::string& address, const std::string& note);

    /// Replaces the contents with the entries of a list file's bytes, in file
    /// order: one line each, trimmed, then split at its first TAB into the
    /// address and the note, each made as MakeWhiteListAddress and
    /// MakeWhiteListNote make them. Blank lines and lines without an address
    /// add nothing; a later line with the same address replaces the entry.
    void Parse(std::string_view content);

    /// The bytes of the list file: every entry in byte order of its address,
    /// the address, a TAB (also before an empty note), the note and CR LF. No
    /// field holds a TAB, CR or LF.
    std::string Serialize() const;

    /// Replaces the contents with the file's (lists::LoadListFile): a missing
    /// file gives an empty list; a file that cannot be read leaves the list as
    /// it was and gives the system's error.
    platform::SysResult Load(const std::string& path);

    /// Writes what `Serialize` gives. The old file is replaced only by a
    /// complete new one; a failure leaves it as it was, logs at ERROR and
    /// gives false.
    bool Save(const std::string& path) const;

private:
    void Put(const std::string& address, const std::string& note, bool automatic);
};

/// The text after the first "@", blanks trimmed; empty without an "@".
std::string GetDomainPart(const std::string& address);

/// The live white list.
extern WhiteList g_whiteList;
