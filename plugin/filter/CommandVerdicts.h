#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

// bsfilter's verdicts that a command hands to incoming filtering for the one
// host call it makes itself: after judging or learning, a command asks the
// host to run its filters over messages it kept ("FilterSelected"), and the
// host calls our filter for each of them at once. bsfilter need not judge
// again what it has just judged; everything else of incoming filtering (the
// lists, the NG words, the disposition) applies as for any message.
//
// A message is known by the exact bytes bsfilter reads of it, never by a
// header its sender wrote: a message changed in any byte, or any other
// message, is judged by bsfilter as always.

/// A command's verdicts, by the messages' texts.
class CommandVerdicts {
public:
    /// `text` was found spam (kBsfilterJudgedSpam) or clean (kBsfilterJudgedClean).
    void Remember(std::string_view text, int bsfilterResult);
    std::optional<int> Find(std::string_view text) const;
    bool Empty() const { return m_verdicts.empty(); }

private:
    struct Key {
        std::uint64_t hash;
        std::size_t length;
        bool operator==(const Key& other) const { return hash == other.hash && length == other.length; }
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const { return static_cast<std::size_t>(key.hash); }
    };
    static Key KeyOf(std::string_view text);

    std::unordered_map<Key, int, KeyHash> m_verdicts;
};

/// While it lives, incoming filtering takes bsfilter's verdict from
/// `verdicts` for the messages it knows. Made around the host call and gone
/// when it returns, however it returns; one at a time.
class CommandVerdictsScope {
public:
    explicit CommandVerdictsScope(const CommandVerdicts& verdicts);
    ~CommandVerdictsScope();
    CommandVerdictsScope(const CommandVerdictsScope&) = delete;
    CommandVerdictsScope& operator=(const CommandVerdictsScope&) = delete;
};

/// The verdict a running command's host call holds for `text` (what bsfilter
/// would read of the message); nothing outside such a call.
std::optional<int> FindCommandVerdict(std::string_view text);
