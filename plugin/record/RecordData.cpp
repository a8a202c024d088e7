/*
 * Counts verdicts and teachings by day and remembers, by message key, how each recent message was
 * judged and what it was taught. A verdict enters a day's counts and the journal; a later teaching
 * updates the standing lessons, then finds the journal entry and adjusts the counts of the day the
 * message arrived. Journal and teachings are each a list ordered by age with a hash index of
 * iterators into it, and the two must change together.
 */
#include "record/RecordData.h"

namespace record {

void RecordData::NoteIncoming(Day today, std::uint64_t key, Verdict verdict, bool unsure) {
    DayCounts& counts = CountsOf(today, today);
    counts.Count(verdict);
    if (unsure) ++counts.unsure;
    // A key already in the journal loses its old entry, along with the correction mark and unsure
    // state, but what was counted for it stays counted.
    AppendToJournal({key, today, verdict, false, unsure ? UnsureState::Untaught : UnsureState::None});
}

void RecordData::NoteTaught(Day today, std::uint64_t key, Teaching teaching) {
    DayCounts& counts = CountsOf(today, today);
    if (teaching == Teaching::Spam) ++counts.taughtSpam;
    if (teaching == Teaching::Clean) ++counts.taughtClean;
    if (teaching == Teaching::TakeBackSpam || teaching == Teaching::TakeBackClean) ++counts.takenBack;

    const auto taught = m_teachingIndex.find(key);
    // A copy, because AppendTeaching erases the old list entry before adding the new one.
    TeachingEntry now = taught == m_teachingIndex.end() ? TeachingEntry{key} : *taught->second;
    auto changeLessons = [](int& lessons, bool add) {
        // Keeps each number between 0 and kMostLessons; a lesson taken back that was never seen
        // changes nothing.
        if (add && lessons < kMostLessons) ++lessons;
        if (!add && lessons > 0) --lessons;
    };
    if (teaching == Teaching::Spam || teaching == Teaching::TakeBackSpam) {
        changeLessons(now.spam, teaching == Teaching::Spam);
    }
    if (teaching == Teaching::Clean || teaching == Teaching::TakeBackClean) {
        changeLessons(now.clean, teaching == Teaching::Clean);
    }
    AppendTeaching(now);

    const auto found = m_index.find(key);
    if (found == m_index.end()) return;
    JournalEntry& entry = *found->second;
    NoteUnsureTaught(entry, teaching, today, now);
    const bool spam = IsSpamVerdict(entry.verdict);
    // The teaching that corrects the verdict, and the one that takes that back.
    const Teaching corrects = spam ? Teaching::Clean : Teaching::Spam;
    const Teaching undoes = spam ? Teaching::TakeBackClean : Teaching::TakeBackSpam;
    int change = 0;
    // The mark makes repeats harmless. For a message that arrived as BsfilterSpam, the first Clean
    // adds 1 to falsePositives and bsfilterFalsePositives, a second Clean changes nothing, and
    // TakeBackClean takes the 1 off again.
    if (teaching == corrects && !entry.corrected) change = 1;
    if (teaching == undoes && entry.corrected) change = -1;
    if (change == 0) return;
    entry.corrected = change > 0;
    // Looked up by the arrival day, which may be long past; CountsOf then gives the earlier
    // totals.
    DayCounts& arrival = CountsOf(entry.day, today);
    // A correction counted while the clock stood elsewhere may sit in other
    // counts: a count never goes below 0, which the file could not hold.
    auto countChange = [change](std::int64_t& count) {
        if (change > 0 || count > 0) count += change;
    };
    countChange(spam ? arrival.falsePositives : arrival.missedSpam);
    if (entry.verdict == Verdict::BsfilterSpam) countChange(arrival.bsfilterFalsePositives);
    if (entry.verdict == Verdict::BsfilterClean) countChange(arrival.bsfilterMissedSpam);
}

void RecordData::NoteUnsureTaught(JournalEntry& entry, Teaching teaching, Day today, const TeachingEntry& lessons) {
    if (entry.unsure == UnsureState::None) return;
    UnsureState next = entry.unsure;
    if (teaching == Teaching::Spam) next = UnsureState::TaughtSpam;
    if (teaching == Teaching::Clean) next = UnsureState::TaughtClean;
    // Taken back, it stands as the lessons of the other kind that remain make it.
    if (teaching == Teaching::TakeBackSpam && entry.unsure == UnsureState::TaughtSpam) {
        // `lessons` already reflects this teaching. Taught clean once, then spam once, then the
        // spam taken back: one clean lesson is left, so the message moves from unsureTaughtSpam to
        // unsureTaughtClean.
        next = lessons.clean > 0 ? UnsureState::TaughtClean : UnsureState::Untaught;
    }
    if (teaching == Teaching::TakeBackClean && entry.unsure == UnsureState::TaughtClean) {
        next = lessons.spam > 0 ? UnsureState::TaughtSpam : UnsureState::Untaught;
    }
    if (next == entry.unsure) return;
    DayCounts& arrival = CountsOf(entry.day, today);
    // As with the corrections, a count never goes below 0.
    if (entry.unsure == UnsureState::TaughtSpam && arrival.unsureTaughtSpam > 0) --arrival.unsureTaughtSpam;
    if (entry.unsure == UnsureState::TaughtClean && arrival.unsureTaughtClean > 0) --arrival.unsureTaughtClean;
    if (next == UnsureState::TaughtSpam) ++arrival.unsureTaughtSpam;
    if (next == UnsureState::TaughtClean) ++arrival.unsureTaughtClean;
    entry.unsure = next;
}

void RecordData::NoteProcessed(Day today, std::int64_t spam, std::int64_t clean) {
    DayCounts& counts = CountsOf(today, today);
    counts.processedSpam += spam;
    counts.processedClean += clean;
}

const JournalEntry* RecordData::Find(std::uint64_t key) const {
    const auto found = m_index.find(key);
    return found == m_index.end() ? nullptr : &*found->second;
}

TaughtAsSpam RecordData::IsTaughtAsSpam(std::uint64_t key) const {
    const StandingLessons lessons = LessonsOf(key);
    // Tested before `known`, so an arrival from before teachings were kept still gives Yes when
    // its journal entry was corrected to spam.
    if (lessons.spam > 0) return TaughtAsSpam::Yes;
    return lessons.known ? TaughtAsSpam::No : TaughtAsSpam::Unknown;
}

StandingLessons RecordData::LessonsOf(std::uint64_t key) const {
    const auto taught = m_teachingIndex.find(key);
    if (taught != m_teachingIndex.end()) return {true, taught->second->spam, taught->second->clean};
    const JournalEntry* arrival = Find(key);
    if (!arrival) return {};
    const bool spam = IsSpamVerdict(arrival->verdict);
    // With no teaching entry, the correction mark stands for one lesson of the kind opposite to
    // the verdict: corrected spam gives one clean lesson, a corrected let-through message one spam
    // lesson.
    return {arrival->day >= m_teachingsKeptFrom, arrival->corrected && !spam ? 1 : 0,
            arrival->corrected && spam ? 1 : 0};
}

void RecordData::AddRecord(const RecordData& other) {
    if (other.m_begun < m_begun) m_begun = other.m_begun;
    for (const auto& [day, counts] : other.m_days) m_days[day].Add(counts);
    m_earlier.Add(other.m_earlier);
    for (const JournalEntry& entry : other.m_journal) AppendToJournal(entry);
    for (const TeachingEntry& entry : other.m_teachings) AppendTeaching(entry);
}

void RecordData::DropOldDays(Day today) {
    // Today counts as one of the kept days: with today as day 1000, `first` is 601, and days 601
    // to 1000 make 400. The map is sorted by day, so the loop can stop at the first day that is
    // recent enough.
    const Day first = today - kDaysKept + 1;
    while (!m_days.empty() && m_days.begin()->first < first) {
        m_earlier.Add(m_days.begin()->second);
        m_days.erase(m_days.begin());
    }
}

void RecordData::AppendToJournal(const JournalEntry& entry) {
    const auto found = m_index.find(entry.key);
    // The old entry must go before the new one is added. With two entries for one key, dropping
    // the older from the front would also remove the index of the newer.
    if (found != m_index.end()) m_journal.erase(found->second);
    m_journal.push_back(entry);
    // List iterators stay valid while other entries come and go, so the index needs care only for
    // the entry added or erased.
    m_index[entry.key] = std::prev(m_journal.end());
    while (m_journal.size() > kJournalEntries) {
        m_index.erase(m_journal.front().key);
        m_journal.pop_front();
    }
}

void RecordData::AppendTeaching(const TeachingEntry& entry) {
    const auto found = m_teachingIndex.find(entry.key);
    if (found != m_teachingIndex.end()) m_teachings.erase(found->second);
    m_teachings.push_back(entry);
    m_teachingIndex[entry.key] = std::prev(m_teachings.end());
    while (m_teachings.size() > kJournalEntries) {
        m_teachingIndex.erase(m_teachings.front().key);
        m_teachings.pop_front();
    }
}

// Creates a zeroed day on first use. The caller gets a reference into the record, so what it adds
// takes effect directly.
DayCounts& RecordData::CountsOf(Day day, Day today) {
    if (day < today - kDaysKept + 1) return m_earlier;
    return m_days[day];
}

}  // namespace record
