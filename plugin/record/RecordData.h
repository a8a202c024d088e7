#pragma once

#include "record/DayCounts.h"
#include "record/RecordDate.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <unordered_map>

namespace record {

/// What a learning command taught of a message.
enum class Teaching { Spam, Clean, TakeBackSpam, TakeBackClean };

/// What became of a message set aside as unsure; the letter is how the
/// record file keeps it.
enum class UnsureState : char {
    /// Not set aside.
    None = 0,
    /// Set aside, not taught since (or its teaching taken back).
    Untaught = 'U',
    TaughtSpam = 'S',
    TaughtClean = 'C',
};

/// The verdict a message got when it arrived, as the journal keeps it.
struct JournalEntry {
    std::uint64_t key = 0;
    Day day = 0;
    Verdict verdict = Verdict::NotJudged;
    /// Whether the user has taught the opposite of the verdict since.
    bool corrected = false;
    UnsureState unsure = UnsureState::None;
};

/// What the learning commands have taught bsfilter of a message, as the
/// record saw it: how many lessons as spam and as clean stand now (bsfilter
/// learns a message taught twice twice, and takes one lesson back a time).
struct TeachingEntry {
    std::uint64_t key = 0;
    int spam = 0;
    int clean = 0;
};

/// More lessons of one kind than the record counts for one message.
constexpr int kMostLessons = 999;

/// Whether a message stands taught as spam, as far as the record can tell.
enum class TaughtAsSpam { Yes, No, Unknown };

/// The lessons a message stands taught, as far as the record can tell.
struct StandingLessons {
    /// False for a message the record never saw: it may stand taught anything.
    bool known = false;
    int spam = 0;
    int clean = 0;
};

/// The filter's record in memory: the counts of each day, the totals of the
/// days no longer kept one by one, and the journal of the latest verdicts.
/// Not locked; FilterRecord guards it.
class RecordData {
public:
    /// The journal keeps this many verdicts, dropping the oldest.
    static constexpr std::size_t kJournalEntries = 20000;
    /// Days kept one by one, today included; older ones go into the earlier totals.
    static constexpr Day kDaysKept = 400;

    explicit RecordData(Day begun) : m_begun(begun), m_teachingsKeptFrom(begun) {}

    Day Begun() const { return m_begun; }
    /// The first day whose arrivals the record has kept every teaching of:
    /// a record begun by a release that kept none knows of an earlier
    /// arrival only the correction its journal marks.
    Day TeachingsKeptFrom() const { return m_teachingsKeptFrom; }
    void SetTeachingsKeptFrom(Day day) { m_teachingsKeptFrom = day; }
    const std::map<Day, DayCounts>& Days() const { return m_days; }
    const DayCounts& Earlier() const { return m_earlier; }
    /// The journal, oldest first.
    const std::list<JournalEntry>& Journal() const { return m_journal; }
    /// What was taught of each message, oldest first; as many as the journal keeps.
    const std::list<TeachingEntry>& Teachings() const { return m_teachings; }

    /// A message judged on arrival, `unsure` when it was set aside as unsure;
    /// a message seen again takes its new verdict.
    void NoteIncoming(Day today, std::uint64_t key, Verdict verdict, bool unsure = false);
    /// A message taught by a learning command. Teaching clean a message that
    /// arrived as spam counts a false positive, teaching spam one that was
    /// let through a missed spam, each once and on the day it arrived;
    /// taking back that teaching takes the correction back too. What the
    /// message stands taught as is kept whether the journal knows it or not.
    /// A message set aside as unsure is counted once as taught spam or taught
    /// clean, by the last teaching that stands.
    void NoteTaught(Day today, std::uint64_t key, Teaching teaching);
    /// What judge and process found.
    void NoteProcessed(Day today, std::int64_t spam, std::int64_t clean);

    /// The journal's entry for the message; null when it has none.
    const JournalEntry* Find(std::uint64_t key) const;

    /// Whether the message stands taught as spam: what was taught of it; for a
    /// message only the journal knows, whether it arrived as spam-free and
    /// was corrected to spam (the journal saw it arrive, so nothing taught it
    /// before); Unknown for a message the record never saw.
    TaughtAsSpam IsTaughtAsSpam(std::uint64_t key) const;
    /// The lessons the message stands taught, judged as IsTaughtAsSpam does
    /// (a correction the journal saw is one lesson; an arrival before the
    /// teachings were kept is not known, whatever its correction shows).
    StandingLessons LessonsOf(std::uint64_t key) const;
    /// Adds what `other` noted: its counts to these day by day, its journal
    /// and what it taught as the newest entries; the record has begun on the earlier of the two
    /// days. For a record file read only after the process noted things.
    void AddRecord(const RecordData& other);

    /// Moves the days before the last kDaysKept up to `today` into the earlier totals.
    void DropOldDays(Day today);

    // What reading the record file rebuilds.
    void SetDay(Day day, const DayCounts& counts) { m_days[day] = counts; }
    void SetEarlier(const DayCounts& counts) { m_earlier = counts; }
    /// Adds an entry as the newest; one for a key already there replaces it.
    void AppendToJournal(const JournalEntry& entry);
    /// Adds a teaching as the newest; one for a key already there replaces it.
    void AppendTeaching(const TeachingEntry& entry);

private:
    void NoteUnsureTaught(JournalEntry& entry, Teaching teaching, Day today, const TeachingEntry& lessons);

    /// The counts of `day`, or the earlier totals when that day is no longer kept.
    DayCounts& CountsOf(Day day, Day today);

    Day m_begun;
    Day m_teachingsKeptFrom;
    std::map<Day, DayCounts> m_days;
    DayCounts m_earlier;
    std::list<JournalEntry> m_journal;
    std::unordered_map<std::uint64_t, std::list<JournalEntry>::iterator> m_index;
    std::list<TeachingEntry> m_teachings;
    std::unordered_map<std::uint64_t, std::list<TeachingEntry>::iterator> m_teachingIndex;
};

}  // namespace record
