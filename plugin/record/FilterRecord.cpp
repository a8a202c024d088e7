/*
 * Keeps one RecordData for the whole process behind two mutexes and carries it between memory and
 * the record file. Message keys are hashed before the state's lock is taken, and the file's text
 * is read and written outside it, so a note waits only for short work in memory. Where both locks
 * are held, the save lock is taken first. Until LoadFilterRecord has turned the record on, notes
 * and lookups return at once.
 */
#include "record/FilterRecord.h"

#include "Paths.h"
#include "config/Settings.h"
#include "lists/ListFile.h"
#include "log/Logger.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "record/MessageKey.h"
#include "record/RecordFile.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace record {

namespace {

constexpr const char kLoadFunction[] = "LoadFilterRecord()";
constexpr const char kSaveFunction[] = "SaveFilterRecord()";
constexpr const char kReadFunction[] = "ReadFilterRecordAgain()";

struct State {
    std::atomic<bool> enabled{false};
    std::mutex lock;
    // Empty until loading turns the record on. `enabled` is read without the lock, so this has to
    // be tested again once the lock is held.
    std::optional<RecordData> data;
    std::string path;
    bool changed = false;
    /// False while a damaged file that could not be set aside stands in the way.
    bool fileUsable = true;
    /// False while the file is there but could not be read: `data` holds only
    /// what this process noted, and nothing is written over the file.
    bool fileRead = true;
    /// One save or read again at a time: the text is made under `lock`, the
    /// file written or read outside it.
    std::mutex saveLock;
};

State& TheState() {
    static State state;
    return state;
}

// Notes and lookups must build the key the same way, or a message would not be found again. The
// view must not be made from a null pointer, which is why NoteIncoming tests `message` first.
std::uint64_t KeyOf(std::string_view message) {
    return MessageKey(message, "X-" + g_kestroProfile.GetSpamHeaderFieldName());
}

// Cuts the path at its last dot, which drops the ".txt" of the record file's name, and appends the
// stamp. With a four-digit year the stamp is 28 characters and a terminator, within the 32 bytes.
std::string AsideName(const std::string& path) {
    const platform::LocalTime now = platform::GetLocalTimeNow();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "_damaged_%04d%02d%02d_%02d%02d%02d.txt", now.year, now.month, now.day,
                  now.hour, now.minute, now.second);
    const std::size_t dot = path.rfind('.');
    return path.substr(0, dot) + stamp;
}

/// Moves the unusable file out of the way. Called under the state's lock.
bool SetAside(State& state) {
    // With no file at that path nothing stands in the way, so saving may go ahead.
    if (!platform::FileExists(state.path)) return state.fileUsable = true;
    const std::string aside = AsideName(state.path);
    const platform::SysResult moved = platform::RenameFile(state.path, aside);
    if (!moved.ok) {
        LogWrite(LOG_SITE(LOG_ERROR, kLoadFunction), "%s: LastError: [%lu].", "MoveFile()", moved.error);
        LogWrite(LOG_SITE(LOG_ERROR, kLoadFunction), "not set aside, not saved over: [%s].", state.path.c_str());
        // The assignment is also the result: it blocks saving over the file, and SaveFilterRecord
        // tries the move again when it next has something to write.
        return state.fileUsable = false;
    }
    LogWrite(LOG_SITE(LOG_ERROR, kLoadFunction), "set aside: [%s] -> [%s].", state.path.c_str(), aside.c_str());
    return state.fileUsable = true;
}

Teaching TeachingOf(bsfilter::Lesson lesson) {
    switch (lesson) {
        case bsfilter::Lesson::AddSpam: return Teaching::Spam;
        case bsfilter::Lesson::AddClean: return Teaching::Clean;
        case bsfilter::Lesson::SubSpam: return Teaching::TakeBackSpam;
        case bsfilter::Lesson::SubClean: return Teaching::TakeBackClean;
    }
    return Teaching::Spam;
}

/// Reads the file while it has not been read: a record that parses takes
/// what this process noted on top of the file's counts; a damaged one is set
/// aside and this process's record goes on alone. False while the file still
/// cannot be read (logged under `function`). Called holding the save lock,
/// not the state's lock, which it takes only to change the record.
bool ReadRecordFile(State& state, const char* function) {
    {
        std::lock_guard<std::mutex> lock(state.lock);
        if (state.fileRead || !state.data) return true;
    }
    std::string content;
    const platform::SysResult read = platform::ReadWholeFile(state.path, content);
    // A missing file is no failure: it goes on to be marked as read below, so that a first save
    // can create it.
    if (!read.ok && !platform::IsMissingFileError(read.error)) {
        LogWrite(LOG_SITE(LOG_ERROR, function), "%s: LastError: [%lu].", "ReadFile()", read.error);
        LogWrite(LOG_SITE(LOG_ERROR, function), "not read: [%s].", state.path.c_str());
        return false;
    }
    std::optional<RecordData> parsed = read.ok ? ParseRecord(content) : std::nullopt;
    std::lock_guard<std::mutex> lock(state.lock);
    // From here the file counts as dealt with, whether missing, damaged or parsed, and later calls
    // return at the check above.
    state.fileRead = true;
    if (!read.ok) return true;
    if (!parsed) {
        LogWrite(LOG_SITE(LOG_ERROR, function), "damaged: [%s].", state.path.c_str());
        SetAside(state);
        return true;
    }
    // The file's record is the base and this process's notes go on top, so that they become the
    // newest journal entries. `changed` is left alone: notes not yet saved still get written.
    parsed->AddRecord(*state.data);
    parsed->DropOldDays(Today());
    state.data = std::move(parsed);
    if (function != kLoadFunction) LogWrite(LOG_SITE(LOG_INFO, function), "read: [%s].", state.path.c_str());
    return true;
}

}  // namespace

void LoadFilterRecord() {
    State& state = TheState();
    // Held across the whole load, so that no save can write between the reset of the state and the
    // reading of the file.
    std::lock_guard<std::mutex> saving(state.saveLock);
    {
        std::lock_guard<std::mutex> lock(state.lock);
        state.path = g_workFolder + "\\" + kRecordFileName;
        state.enabled = g_kestroProfile.GetKeepFilterRecord();
        state.changed = false;
        state.fileUsable = true;
        state.data.reset();
        if (!state.enabled) return;
        state.data.emplace(Today());
        // Read below as a record not read yet is read again.
        state.fileRead = !platform::FileExists(state.path);
    }
    ReadRecordFile(state, kLoadFunction);
}

bool ReadFilterRecordAgain() {
    State& state = TheState();
    if (!state.enabled) return true;
    std::lock_guard<std::mutex> saving(state.saveLock);
    return ReadRecordFile(state, kReadFunction);
}

void NoteIncoming(const char* message, Verdict verdict, bool unsure) {
    State& state = TheState();
    if (!state.enabled || !message) return;
    // Hashing needs nothing from the state, so it is done before the lock to keep the lock short.
    const std::uint64_t key = KeyOf(message);
    const Day today = Today();
    std::lock_guard<std::mutex> lock(state.lock);
    if (!state.data) return;
    state.data->NoteIncoming(today, key, verdict, unsure);
    state.changed = true;
}

void NoteTaught(const std::string& source, bsfilter::Lesson lesson) {
    State& state = TheState();
    const Teaching teaching = TeachingOf(lesson);
    if (!state.enabled) return;
    const std::uint64_t key = KeyOf(source);
    const Day today = Today();
    std::lock_guard<std::mutex> lock(state.lock);
    if (!state.data) return;
    state.data->NoteTaught(today, key, teaching);
    state.changed = true;
}

void NoteProcessed(std::size_t spam, std::size_t clean) {
    State& state = TheState();
    // A run that found nothing leaves `changed` as it was and so causes no write.
    if (!state.enabled || spam + clean == 0) return;
    const Day today = Today();
    std::lock_guard<std::mutex> lock(state.lock);
    if (!state.data) return;
    state.data->NoteProcessed(today, static_cast<std::int64_t>(spam), static_cast<std::int64_t>(clean));
    state.changed = true;
}

bool SaveFilterRecord() {
    State& state = TheState();
    if (!state.enabled) return true;
    std::lock_guard<std::mutex> saving(state.saveLock);
    const bool read = ReadRecordFile(state, kSaveFunction);
    std::string text;
    {
        std::lock_guard<std::mutex> lock(state.lock);
        // Comes before the check of `read`: with nothing to save, a file that still cannot be read
        // is no failed save.
        if (!state.data || !state.changed) return true;
        if (!read) {
            LogWrite(LOG_SITE(LOG_ERROR, kSaveFunction), "not saved over a record not read: [%s].", state.path.c_str());
            return false;
        }
        if (!state.fileUsable && !SetAside(state)) return false;
        state.data->DropOldDays(Today());
        text = FormatRecord(*state.data);
        // Cleared under the same lock that covered FormatRecord, so the flag matches the text. A
        // note that arrives while the file is being written sets it again, and the next save picks
        // that note up.
        state.changed = false;
    }
    if (lists::SaveListFile(state.path, text, kSaveFunction)) return true;
    std::lock_guard<std::mutex> lock(state.lock);
    // The write failed, so the flag goes back up; otherwise the changes would wait in memory until
    // some later note raised it.
    state.changed = true;
    return false;
}

std::optional<JournalEntry> FindArrival(const std::string& message) {
    State& state = TheState();
    if (!state.enabled) return std::nullopt;
    // Takes and releases both locks itself, so it has to run before the state's lock is taken
    // here. Its result is not needed: if the file stays unreadable, the lookup uses what this
    // process noted.
    ReadFilterRecordAgain();
    const std::uint64_t key = KeyOf(message);
    std::lock_guard<std::mutex> lock(state.lock);
    const JournalEntry* entry = state.data ? state.data->Find(key) : nullptr;
    if (!entry) return std::nullopt;
    // Returns a copy, since the entry belongs to the journal and a later note may erase it once
    // the lock is released.
    return *entry;
}

TaughtAsSpam IsTaughtAsSpam(const std::string& message) {
    State& state = TheState();
    if (!state.enabled) return TaughtAsSpam::Unknown;
    const std::uint64_t key = KeyOf(message);
    std::lock_guard<std::mutex> lock(state.lock);
    return state.data ? state.data->IsTaughtAsSpam(key) : TaughtAsSpam::Unknown;
}

StandingLessons LessonsOf(const std::string& message) {
    State& state = TheState();
    if (!state.enabled) return {};
    const std::uint64_t key = KeyOf(message);
    std::lock_guard<std::mutex> lock(state.lock);
    return state.data ? state.data->LessonsOf(key) : StandingLessons{};
}

// A non-null result leaves the state's lock held, and the caller must release it with
// UnlockRecord, as WithFilterRecord does. The mutex is not recursive, so code run in between must
// not call the notes or lookups here, which take the same lock.
const RecordData* detail::LockRecord() {
    State& state = TheState();
    if (!state.enabled) return nullptr;
    state.lock.lock();
    if (state.data) return &*state.data;
    state.lock.unlock();
    return nullptr;
}

void detail::UnlockRecord() { TheState().lock.unlock(); }

void detail::ResetFilterRecordForTests() {
    State& state = TheState();
    std::lock_guard<std::mutex> lock(state.lock);
    state.enabled = false;
    state.data.reset();
    state.changed = false;
    state.fileUsable = true;
    state.fileRead = true;
}

}  // namespace record
