/*
 * Turns a RecordData into the lines of the record file and back. FormatRecord writes the
 * signature, the dates, the counts, the journal and the teachings in a fixed order. ParseRecord
 * requires the signature and the begun line in their places, then lets the first field of every
 * further line choose its parser. The small parsers return false on the first thing they do not
 * accept, and ParseRecord then drops all it has gathered. Both directions take the count names
 * from DayCountFields, so they cannot drift apart.
 */
#include "record/RecordFile.h"

#include "lists/ListFile.h"

#include <cinttypes>
#include <cstdio>
#include <initializer_list>
#include <vector>

namespace record {

namespace {

const char kSignature[] = "TolvaneRecord\t1";

// The fields are views into `line` and live no longer than its text. There is always at least one,
// empty for an empty line, so callers may read fields[0] unchecked; two TABs in a row give an
// empty field between them.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// The table pairs each name with a pointer to a member of DayCounts, so a field added there is
// written and read without a change here.
void AppendCounts(std::string& text, const DayCounts& counts) {
    std::size_t count = 0;
    const DayCountField* fields = DayCountFields(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::int64_t value = counts.*fields[i].member;
        if (value != 0) text += std::string("\t") + fields[i].name + "=" + std::to_string(value);
    }
}

/// A count from 0 to `most`, in decimal digits: a count the record never
/// writes (negative, or more than the days it covers can hold) is refused,
/// so that no sum of counts overflows.
bool ParseCount(std::string_view text, std::int64_t most, std::int64_t& value) {
    // Fifteen digits stay far below the limit of 64 bits, so the loop cannot overflow before the
    // comparison with `most`. Signs and blanks fail the digit test.
    if (text.empty() || text.size() > 15) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value <= most;
}

/// Every field of the table, whatever it counts, is bounded by `most`.
bool ParseCounts(const std::vector<std::string_view>& fields, std::size_t first, std::int64_t most,
                 DayCounts& counts) {
    std::size_t count = 0;
    const DayCountField* known = DayCountFields(count);
    for (std::size_t f = first; f < fields.size(); ++f) {
        const std::size_t equals = fields[f].find('=');
        if (equals == std::string_view::npos) return false;
        const std::string_view name = fields[f].substr(0, equals);
        std::size_t i = 0;
        while (i < count && name != known[i].name) ++i;
        // An unknown name refuses the line. A name that is absent leaves its count as the caller
        // set it, and of a repeated name the last value stands.
        if (i == count || !ParseCount(fields[f].substr(equals + 1), most, counts.*known[i].member)) return false;
    }
    return true;
}

bool ParseKey(std::string_view text, std::uint64_t& key) {
    // Sixteen digits of four bits fill the 64-bit key exactly, so the shift below loses nothing.
    // Only lower-case letters are taken, which is how FormatRecord writes them.
    if (text.size() != 16) return false;
    key = 0;
    for (char c : text) {
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return false;
        key = key << 4 | static_cast<std::uint64_t>(digit);
    }
    return true;
}

// A sixth field, the letter of an unsure message's state, follows only for
// a message set aside as unsure; a line of five fields is one that was not.
bool ParseUnsureState(std::string_view field, UnsureState& state) {
    // UnsureState::None is not among the candidates: it is written by leaving the field out, so a
    // sixth field that spells it is refused.
    for (UnsureState known : {UnsureState::Untaught, UnsureState::TaughtSpam, UnsureState::TaughtClean}) {
        if (field.size() == 1 && field[0] == static_cast<char>(known)) {
            state = known;
            return true;
        }
    }
    return false;
}

// `entry` may be partly filled when this returns false, so the caller must not use it then.
// fields[0] is the line's kind, already matched by ParseRecord.
bool ParseJournalEntry(const std::vector<std::string_view>& fields, JournalEntry& entry) {
    if (fields.size() != 5 && fields.size() != 6) return false;
    if (fields.size() == 6 && !ParseUnsureState(fields[5], entry.unsure)) return false;
    if (!ParseKey(fields[1], entry.key)) return false;
    const std::optional<Day> day = DayFromText(fields[2]);
    if (!day || fields[3].size() != 1 || !VerdictFromLetter(fields[3][0], entry.verdict)) return false;
    if (fields[4] != "0" && fields[4] != "1") return false;
    entry.day = *day;
    entry.corrected = fields[4] == "1";
    return true;
}

bool ParseLessons(std::string_view text, int& lessons) {
    std::int64_t value = 0;
    // The bound is checked while the value still has 64 bits, before the narrowing to int.
    if (!ParseCount(text, kMostLessons, value)) return false;
    lessons = static_cast<int>(value);
    return true;
}

bool ParseTeachingEntry(const std::vector<std::string_view>& fields, TeachingEntry& entry) {
    return fields.size() == 4 && ParseKey(fields[1], entry.key) && ParseLessons(fields[2], entry.spam) &&
           ParseLessons(fields[3], entry.clean);
}

}  // namespace

std::string FormatRecord(const RecordData& data) {
    std::string text = std::string(kSignature) + "\r\n";
    text += "begun\t" + DayToText(data.Begun()) + "\r\n";
    text += "teachings\t" + DayToText(data.TeachingsKeptFrom()) + "\r\n";
    text += "earlier";
    AppendCounts(text, data.Earlier());
    text += "\r\n";
    for (const auto& [day, counts] : data.Days()) {
        text += "day\t" + DayToText(day);
        AppendCounts(text, counts);
        text += "\r\n";
    }
    // Only an estimate to save reallocations: a line of five fields takes 39 bytes with its CR LF,
    // one with the unsure letter 41. The string still grows if it needs more.
    text.reserve(text.size() + data.Journal().size() * 40);
    for (const JournalEntry& entry : data.Journal()) {
        char line[64];
        std::snprintf(line, sizeof line, "verdict\t%016" PRIx64 "\t%s\t%c\t%d", entry.key,
                      DayToText(entry.day).c_str(), static_cast<char>(entry.verdict), entry.corrected ? 1 : 0);
        text += line;
        // Left out for None, which makes the line one of five fields; ParseJournalEntry tells the
        // two forms apart by their number.
        if (entry.unsure != UnsureState::None) text += std::string("\t") + static_cast<char>(entry.unsure);
        text += "\r\n";
    }
    for (const TeachingEntry& entry : data.Teachings()) {
        char line[48];
        std::snprintf(line, sizeof line, "taught\t%016" PRIx64 "\t%d\t%d\r\n", entry.key, entry.spam,
                      entry.clean);
        text += line;
    }
    return text;
}

// After the first two lines the order of the kinds does not matter to the parser, but journal and
// teaching entries are appended as they come, so their order in the file becomes their order in
// the record.
std::optional<RecordData> ParseRecord(std::string_view text) {
    const std::vector<std::string_view> lines = lists::SplitListLines(text);
    auto lineAt = [&](std::size_t i) {
        std::string_view line = lines[i];
        // Lines that end in a bare LF read the same as those with CR LF.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return line;
    };
    if (lines.size() < 2 || lineAt(0) != kSignature) return std::nullopt;
    const std::vector<std::string_view> begun = SplitFields(lineAt(1));
    const std::optional<Day> begunDay = begun.size() == 2 && begun[0] == "begun" ? DayFromText(begun[1]) : std::nullopt;
    if (!begunDay) return std::nullopt;
    RecordData data(*begunDay);
    std::optional<Day> teachingsKeptFrom;
    // A file without the line is an earlier release's, which kept no
    // teachings: none of the arrivals it knows has its teachings known.
    Day lastDay = *begunDay;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::vector<std::string_view> fields = SplitFields(lineAt(i));
        DayCounts counts;
        if (fields[0] == "teachings") {
            teachingsKeptFrom = fields.size() == 2 ? DayFromText(fields[1]) : std::nullopt;
            if (!teachingsKeptFrom) return std::nullopt;
        } else if (fields[0] == "earlier") {
            // The totals stand for many days, so their bound is one day's bound times the number
            // of days they may cover.
            if (!ParseCounts(fields, 1, kMostInADay * kMostDaysInEarlier, counts)) return std::nullopt;
            data.SetEarlier(counts);
        } else if (fields[0] == "day") {
            const std::optional<Day> day = fields.size() >= 2 ? DayFromText(fields[1]) : std::nullopt;
            if (!day || !ParseCounts(fields, 2, kMostInADay, counts)) return std::nullopt;
            data.SetDay(*day, counts);
            // Journal entries move this day forward too, since an arrival may be dated after the
            // last day line.
            if (*day > lastDay) lastDay = *day;
        } else if (fields[0] == "verdict") {
            JournalEntry entry;
            if (!ParseJournalEntry(fields, entry)) return std::nullopt;
            data.AppendToJournal(entry);
            if (entry.day > lastDay) lastDay = entry.day;
        } else if (fields[0] == "taught") {
            TeachingEntry entry;
            if (!ParseTeachingEntry(fields, entry)) return std::nullopt;
            data.AppendTeaching(entry);
        } else {
            return std::nullopt;
        }
    }
    // Without a teachings line the date is set past every day the file names: if the latest is
    // 20261231, teachings count as kept from 20270101. It has to wait for the end of the loop,
    // when the latest day is known.
    data.SetTeachingsKeptFrom(teachingsKeptFrom ? *teachingsKeptFrom : lastDay + 1);
    return data;
}

}  // namespace record
