#pragma once

#include "bsfilter/Lesson.h"
#include "record/DayCounts.h"
#include "record/RecordData.h"

#include <cstddef>
#include <optional>
#include <string>

// The filter's record for the whole process: what incoming filtering judged
// and by which rule, what the commands taught and judged, and the verdicts
// the user corrected, kept in the file kRecordFileName in the work folder.
//
// How it works: the notes change the record in memory only, under its own
// lock, so that filtering never waits for the disk. The file is written by
// SaveFilterRecord, which the host's minute callback, the commands that note
// something and the host's exit callback call; it writes only when something
// changed, and replaces the whole file with a complete new one. With
// KeepFilterRecord off nothing is read, noted, shown or written.
namespace record {

constexpr const char kRecordFileName[] = "TolvaneRecord.txt";

/// Reads the record file at start-up. A file that was read and does not
/// parse is damaged: logged at ERROR and moved aside to a time-stamped name
/// ("TolvaneRecord_damaged_20261231_190611.txt"), and the record starts
/// anew; while it cannot be moved aside, nothing is saved over it. A file
/// that is there but cannot be read (held by another program, an I/O error)
/// is logged at ERROR and left as it is: the record notes what happens from
/// now on, the file is read again before each save, the status summary and
/// the arrival lookup, and nothing is written over it until it has been
/// read; then what was noted meanwhile is added to its counts.
void LoadFilterRecord();

/// Reads again a record file that could not be read (see LoadFilterRecord).
/// False while it still cannot be read; true once it has been, when there
/// was nothing to read again, or when the record is off.
bool ReadFilterRecordAgain();

/// Incoming filtering's verdict on a message (its raw text); `unsure` when
/// it was set aside as unsure.
void NoteIncoming(const char* message, Verdict verdict, bool unsure = false);
/// A message (its source) that a learning command taught the `lesson`.
void NoteTaught(const std::string& source, bsfilter::Lesson lesson);
/// What judge and process found.
void NoteProcessed(std::size_t spam, std::size_t clean);

/// Writes the record file when the record changed since it was last
/// written. False when the write failed, or the file could not be read again
/// and was not written over (logged at ERROR; the old file stays and the next
/// call tries again).
bool SaveFilterRecord();

/// The journal's entry for the message; nothing when the journal does not
/// know it or the record is off.
std::optional<JournalEntry> FindArrival(const std::string& message);

/// Whether the message (its source) stands taught as spam, as far as the
/// record can tell (RecordData::IsTaughtAsSpam); Unknown while the record is off.
TaughtAsSpam IsTaughtAsSpam(const std::string& message);
/// The lessons the message (its source) stands taught (RecordData::LessonsOf);
/// not known while the record is off.
StandingLessons LessonsOf(const std::string& message);

/// Runs `use` on the record under its lock; false, without running it, when
/// the record is off.
template <typename Use>
bool WithFilterRecord(Use&& use);

namespace detail {
/// The record under its lock for WithFilterRecord; null when it is off.
const RecordData* LockRecord();
void UnlockRecord();
/// Forgets the record, as a new process would start, for tests.
void ResetFilterRecordForTests();
}  // namespace detail

template <typename Use>
bool WithFilterRecord(Use&& use) {
    const RecordData* data = detail::LockRecord();
    if (!data) return false;
    struct Unlock {
        ~Unlock() { detail::UnlockRecord(); }
    } unlock;
    use(*data);
    return true;
}

}  // namespace record
