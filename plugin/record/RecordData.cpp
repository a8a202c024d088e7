#include "record/RecordData.h"

namespace record {

void RecordData::NoteIncoming(Day today, std::uint64_t key, Verdict verdict, bool unsure) {
    DayCounts& counts = CountsOf(today, today);
    counts.Count(verdict);
    if (unsure) ++counts.unsure;
    AppendToJournal({key, today, verdict, false, unsure ? UnsureState::Untaught : UnsureState::None});
}

void RecordData::NoteTaught(Day today, std::uint64_t key, Teaching teaching) {
    DayCounts& counts = CountsOf(today, today);
    if (teaching == Teaching::Spam) ++counts.taughtSpam;
    if (teaching == Teaching::Clean) ++counts.taughtClean;
    if (teaching == Teaching::TakeBackSpam || teaching == Teaching::TakeBackClean) ++counts.takenBack;

    const auto found = m_index.find(key);
    if (found == m_index.end()) return;
    JournalEntry& entry = *found->second;
    NoteUnsureTaught(entry, teaching, today);
    const bool spam = IsSpamVerdict(entry.verdict);
    // The teaching that corrects the verdict, and the one that takes that back.
    const Teaching corrects = spam ? Teaching::Clean : Teaching::Spam;
    const Teaching undoes = spam ? Teaching::TakeBackClean : Teaching::TakeBackSpam;
    int change = 0;
    if (teaching == corrects && !entry.corrected) change = 1;
    if (teaching == undoes && entry.corrected) change = -1;
    if (change == 0) return;
    entry.corrected = change > 0;
    DayCounts& arrival = CountsOf(entry.day, today);
    (spam ? arrival.falsePositives : arrival.missedSpam) += change;
}

void RecordData::NoteUnsureTaught(JournalEntry& entry, Teaching teaching, Day today) {
    if (entry.unsure == UnsureState::None) return;
    UnsureState next = entry.unsure;
    if (teaching == Teaching::Spam) next = UnsureState::TaughtSpam;
    if (teaching == Teaching::Clean) next = UnsureState::TaughtClean;
    if (teaching == Teaching::TakeBackSpam && entry.unsure == UnsureState::TaughtSpam) next = UnsureState::Untaught;
    if (teaching == Teaching::TakeBackClean && entry.unsure == UnsureState::TaughtClean) next = UnsureState::Untaught;
    if (next == entry.unsure) return;
    DayCounts& arrival = CountsOf(entry.day, today);
    if (entry.unsure == UnsureState::TaughtSpam) --arrival.unsureTaughtSpam;
    if (entry.unsure == UnsureState::TaughtClean) --arrival.unsureTaughtClean;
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

void RecordData::DropOldDays(Day today) {
    const Day first = today - kDaysKept + 1;
    while (!m_days.empty() && m_days.begin()->first < first) {
        m_earlier.Add(m_days.begin()->second);
        m_days.erase(m_days.begin());
    }
}

void RecordData::AppendToJournal(const JournalEntry& entry) {
    const auto found = m_index.find(entry.key);
    if (found != m_index.end()) m_journal.erase(found->second);
    m_journal.push_back(entry);
    m_index[entry.key] = std::prev(m_journal.end());
    while (m_journal.size() > kJournalEntries) {
        m_index.erase(m_journal.front().key);
        m_journal.pop_front();
    }
}

DayCounts& RecordData::CountsOf(Day day, Day today) {
    if (day < today - kDaysKept + 1) return m_earlier;
    return m_days[day];
}

}  // namespace record
