#pragma once

#include "lists/KeyedList.h"
#include "platform/SysResult.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// What a word is matched against.
constexpr std::int32_t WordTargetAll = 0;  // the subject, then the sender
constexpr std::int32_t WordTargetSubject = 1;
constexpr std::int32_t WordTargetFromname = 2;

/// One word or regular expression of an NG or OK word list.
struct WordEntry {
    std::string text;
    std::int32_t target = WordTargetAll;
    bool isRegex = false;
    bool isCaseSensitive = false;

    bool operator==(const WordEntry& other) const {
        return text == other.text && target == other.target && isRegex == other.isRegex &&
               isCaseSensitive == other.isCaseSensitive;
    }
};

/// The key an entry is listed under.
inline const std::string& KeyOf(const WordEntry& entry) { return entry.text; }

namespace lists {

struct CompiledWord;

/// What a word list stores under a word.
struct WordListItem {
    WordEntry entry;
    /// Made by the first match after the entry was stored.
    mutable std::shared_ptr<const CompiledWord> compiled;

    /// Orders by the sort column (0 target, 1 word, 2 regular-expression
    /// flag, 3 case flag), then by the other fields.
    static int Compare(int column, const WordEntry& a, const WordEntry& b);

    /// A word stored while its list could not be read replaces the file's
    /// entry for it, as storing it would have done had the list been read.
    static bool Overrides(const WordListItem&, const WordListItem*) { return true; }
};

}  // namespace lists

/// Words and regular expressions matched against a message's subject and
/// sender. Kept like the white list: a byte-ordered map by word beside a
/// display order, an optional re-entrant lock held by every operation.
/// Matching compiles each regular expression once and keeps it until its
/// entry changes.
class WordList : public KeyedList<lists::WordListItem> {
public:
    static constexpr std::size_t kMaxWordBytes = 512;

    /// Stores the entry whole under `text`; a new key goes to the end of the
    /// display order. TAB, CR and LF in `text` are made spaces first
    /// (Util::FlattenToLine), so no entry splits its line in the file.
    void AddOrUpdate(const std::string& text, std::int32_t target, bool isRegex, bool isCaseSensitive);

    /// Replaces the contents with the entries of a list file's bytes, in file
    /// order: one line each, trimmed, then split into TAB-separated fields:
    /// the word (made as MakeWord makes it), the target, "Regex" or "Text", and "Case" or
    /// "IgnoreCase"; a missing or unknown keyword gives the default. Lines
    /// without a word add nothing; a later line with the same word replaces
    /// the entry.
    void Parse(std::string_view content);

    /// The bytes of the list file: every entry in byte order of its word, its
    /// four fields with every keyword written out, and CR LF. No field holds
    /// a TAB, CR or LF.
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
    using Item = lists::WordListItem;

    friend std::optional<WordEntry> FindMatch(const WordList& list, const std::string& subject,
                                              const std::string& sender);
};

/// The first entry of `list` that matches, the entries tried in byte order
/// of their words; nothing when none does. A regular expression that does
/// not compile never matches and does not stop the walk. Holds the list's
/// lock for the whole walk.
std::optional<WordEntry> FindMatch(const WordList& list, const std::string& subject, const std::string& sender);

/// True when some entry of `list` matches (FindMatch finds one).
bool MatchAny(const WordList& list, const std::string& subject, const std::string& sender);

/// Whether one entry matches its target: the subject, the sender, or (target
/// all) the subject and then the sender.
bool MatchEntry(const WordEntry& entry, const std::string& subject, const std::string& sender);

/// Whether `pattern` occurs in `text`. A regular expression (ECMAScript
/// grammar, searched in the wide form of both texts) or a plain word found
/// with a search that steps over double-byte characters as units; letter case
/// ignored when asked, also for full-width letters. `errorFlag` and
/// `errorText` tell of a regular expression that does not compile ("regular
/// expression error"), including one that holds bytes that are no code page
/// 932 character. Bytes of `text` that are no character never match anything
/// but a wildcard.
bool MatchText(const std::string& pattern, const std::string& text, bool isRegex, bool ignoreCase,
               std::string& errorText, bool& errorFlag);

/// A word as the lists keep it: made one line (Util::FlattenToLine: a folded
/// subject joined as incoming filtering joins it), trimmed of blanks, cut to
/// its first `WordList::kMaxWordBytes` bytes (bytes, not characters), trimmed
/// again.
std::string MakeWord(std::string_view text);

/// The live NG and OK word lists.
extern WordList g_ngWordList;
extern WordList g_okWordList;
