#pragma once

#include "bsfilter/Verdict.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

// bsfilter's verdicts that a command hands to incoming filtering for the one
// host call it makes itself: after judging or learning, a command asks the
// host to run its filters over messages it kept ("FilterSelected"), and the
// host calls our filter for each of them at once. bsfilter need not judge
// again what it has just judged; everything else of incoming filtering (the
// lists, the NG words, the disposition) applies as for any message. None of
// these messages has come in, so none is counted as incoming mail, also one
// the command's run gave no verdict, which bsfilter judges again.
//
// A message is known by the exact bytes bsfilter reads of it
// (LengthForBsfilter), never by a header its sender wrote: the host may hand
// the command the message with its terminating "." line and the filter
// without, and both are the same message; a message changed in any other
// byte, or any other message, is judged by bsfilter as always.

/// What a command knows of a message it hands to the host's filtering.
struct CommandVerdict {
    /// bsfilter's verdict; Failed when the command's run gave none, so the
    /// filter asks bsfilter itself.
    bsfilter::Verdict verdict = bsfilter::Verdict::Failed;
};

/// A command's verdicts, by the messages' texts.
class CommandVerdicts {
public:
    /// `message` was given `verdict` (Failed: the command's run gave none).
    void Remember(std::string_view message, bsfilter::Verdict verdict);
    std::optional<CommandVerdict> Find(std::string_view message) const;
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
    static Key KeyOf(std::string_view message);

    std::unordered_map<Key, CommandVerdict, KeyHash> m_verdicts;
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

/// What a running command's host call knows of `message` (its raw text);
/// nothing for a message it does not know, and outside such a call.
std::optional<CommandVerdict> FindCommandVerdict(std::string_view message);
