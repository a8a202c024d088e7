/*
 * Condenses the record into figures for two periods and words them through the string table.
 * Summarize adds up the day counts, FormatSummary lays both periods out with AddPeriod, and
 * FilterRecordSummaryText runs the two on the process's record after reading it again. ArrivalLine
 * is a separate path that looks up one message in the journal and shares only the date and verdict
 * texts.
 */
#include "record/RecordSummary.h"

#include "LoadMessage.h"
#include "Paths.h"
#include "record/FilterRecord.h"
#include "resources/ResourceIds.h"

#include <climits>
#include <cstdio>

namespace record {

namespace {

// The counts have 64 bits and the message arguments are ints; a count beyond the range of int is
// shown as its nearest limit instead of wrapping round.
int Shown(std::int64_t count) { return count > INT_MAX ? INT_MAX : count < INT_MIN ? INT_MIN : static_cast<int>(count); }

std::string AccuracyLine(const DayCounts& counts) {
    const std::optional<std::int64_t> perMille = AccuracyPerMille(counts);
    if (!perMille) return LoadMessage(IDS_RECORD_NO_ACCURACY);
    // Integer arithmetic keeps the rounding down: 987 per mille becomes "98.7%".
    const std::string figure = std::to_string(*perMille / 10) + "." + std::to_string(*perMille % 10) + "%";
    return LoadMessage(IDS_RECORD_ACCURACY, figure.c_str(), Shown(counts.JudgedByBsfilter()),
                       Shown(counts.bsfilterFalsePositives), Shown(counts.bsfilterMissedSpam));
}

// Each line brings its CR LF in front, so the text never ends in one and another period or line
// can simply be appended.
void AddPeriod(std::string& text, unsigned headingId, const DayCounts& c) {
    text += "\r\n" + LoadMessage(headingId, Shown(c.Judged()));
    text += "\r\n" + LoadMessage(IDS_RECORD_SPAM_CAUGHT, Shown(c.bsfilterSpam + c.ngWord), Shown(c.bsfilterSpam),
                                 Shown(c.ngWord));
    text += "\r\n" + LoadMessage(IDS_RECORD_LET_THROUGH, Shown(c.whiteList + c.okWord + c.bsfilterClean + c.notJudged),
                                 Shown(c.whiteList), Shown(c.okWord), Shown(c.bsfilterClean), Shown(c.notJudged));
    text += "\r\n" + LoadMessage(IDS_RECORD_CORRECTIONS, Shown(c.falsePositives), Shown(c.missedSpam));
    if (c.unsure != 0) {
        text += "\r\n" + LoadMessage(IDS_RECORD_UNSURE, Shown(c.unsure), Shown(c.unsureTaughtSpam),
                                     Shown(c.unsureTaughtClean));
    }
    text += "\r\n" + AccuracyLine(c);
}

unsigned VerdictTextId(Verdict verdict) {
    switch (verdict) {
        case Verdict::WhiteList: return IDS_RECORD_VERDICT_WHITE_LIST;
        case Verdict::OkWord: return IDS_RECORD_VERDICT_OK_WORD;
        case Verdict::BsfilterSpam: return IDS_RECORD_VERDICT_BSFILTER_SPAM;
        case Verdict::BsfilterClean: return IDS_RECORD_VERDICT_BSFILTER_CLEAN;
        case Verdict::NgWord: return IDS_RECORD_VERDICT_NG_WORD;
        case Verdict::NotJudged: break;
    }
    // Reached for NotJudged and also for a value outside the enumeration.
    return IDS_RECORD_VERDICT_NOT_JUDGED;
}

}  // namespace

RecordSummary Summarize(const RecordData& data, Day today) {
    RecordSummary summary;
    summary.begun = data.Begun();
    summary.sinceBegun = data.Earlier();
    for (const auto& [day, counts] : data.Days()) {
        summary.sinceBegun.Add(counts);
        // The lower bound is exclusive so that today is one of the 30: with today at 100, days 71
        // to 100 count. A day after today, possible when the clock was set back, counts only in
        // sinceBegun.
        if (day > today - kSummaryDays && day <= today) summary.lastDays.Add(counts);
    }
    return summary;
}

std::optional<std::int64_t> AccuracyPerMille(const DayCounts& counts) {
    const std::int64_t judged = counts.JudgedByBsfilter();
    if (judged <= 0) return std::nullopt;
    const std::int64_t right = judged - counts.bsfilterFalsePositives - counts.bsfilterMissedSpam;
    // With 2000 judged and one corrected this is 1999000 / 2000 = 999, shown as 99.9%. Corrections
    // that outnumber the judged messages give 0, not a negative figure.
    return right <= 0 ? 0 : right * 1000 / judged;
}

std::string DateText(Day day) {
    // The texts take strings only: the digits are padded here.
    const CivilDate date = CivilFromDay(day);
    char year[8], month[4], dayOfMonth[4];
    std::snprintf(year, sizeof year, "%04d", date.year);
    std::snprintf(month, sizeof month, "%02d", date.month);
    std::snprintf(dayOfMonth, sizeof dayOfMonth, "%02d", date.day);
    return LoadMessage(IDS_RECORD_DATE, year, month, dayOfMonth);
}

std::string FormatSummary(const RecordSummary& summary) {
    std::string text = LoadMessage(IDS_RECORD_HEADING, DateText(summary.begun).c_str());
    AddPeriod(text, IDS_RECORD_LAST_DAYS, summary.lastDays);
    AddPeriod(text, IDS_RECORD_SINCE_BEGUN, summary.sinceBegun);
    text += "\r\n" + LoadMessage(IDS_RECORD_CORRECTED_ONLY);
    return text;
}

std::string FilterRecordSummaryText() {
    const bool read = ReadFilterRecordAgain();
    const Day today = Today();
    std::optional<RecordSummary> summary;
    // Only the adding up happens inside the callback; the texts are loaded afterwards from the
    // copy. If the callback is not run, `summary` stays empty and so does the answer.
    WithFilterRecord([&](const RecordData& data) { summary = Summarize(data, today); });
    if (!summary) return std::string();
    std::string text = FormatSummary(*summary);
    // A failed read does not suppress the figures; it adds a line that names the file.
    if (!read) text += "\r\n" + LoadMessage(IDS_RECORD_UNREAD, (g_workFolder + "\\" + kRecordFileName).c_str());
    return text;
}

std::string ArrivalLine(const std::string& message) {
    const std::optional<JournalEntry> entry = FindArrival(message);
    if (!entry) return std::string();
    return LoadMessage(entry->corrected ? IDS_RECORD_ARRIVAL_CORRECTED : IDS_RECORD_ARRIVAL,
                       DateText(entry->day).c_str(), LoadMessage(VerdictTextId(entry->verdict)).c_str());
}

}  // namespace record
