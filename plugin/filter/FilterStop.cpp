/*
 * Keeps one locked record of what stops mail from being judged and hands it out as copies. The
 * config check replaces the option list, judging runs update the missing flag and the failure
 * count, and readers take the current state or claim the session's one notice. Starting a session
 * wipes the record, so a config check has to follow it to count.
 */
#include "filter/FilterStop.h"

#include "Paths.h"
#include "bsfilter/ConfigCheck.h"
#include "log/Logger.h"
#include "platform/Files.h"
#include "text/Text.h"

namespace {

constexpr std::size_t kMaxOutputLine = 200;

// The first line of `output` that holds more than blanks, cut to a length a box can show.
std::string FirstLineOf(const std::string& output) {
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find_first_of("\r\n", start);
        if (end == std::string::npos) end = output.size();
        // For the empty piece between "\r" and "\n" the search stops on the break itself, at
        // `end`; for blanks at the very end it finds npos. Neither is below `end`, so both are
        // skipped.
        if (output.find_first_not_of(" \t", start) < end) {
            return Util::CutToBytes(std::string_view(output).substr(start, end - start), kMaxOutputLine);
        }
        start = end + 1;
    }
    return {};
}

}  // namespace

void FilterStopWatch::StartSession() {
    std::lock_guard<std::mutex> hold(m_lock);
    m_stop = FilterStop{};
    m_told = false;
}

void FilterStopWatch::NoteStoppingOptions(std::vector<std::string> options) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_stop.stoppingOptions = std::move(options);
}

void FilterStopWatch::NoteBsfilterMissing() {
    std::lock_guard<std::mutex> hold(m_lock);
    m_stop.bsfilterMissing = true;
}

void FilterStopWatch::NoteBsfilterFound() {
    std::lock_guard<std::mutex> hold(m_lock);
    m_stop.bsfilterMissing = false;
}

void FilterStopWatch::NoteJudgingRun(bool judged, int exitCode, const std::string& output) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_stop.bsfilterMissing = false;
    if (judged) {
        m_stop.failedRuns = 0;
        m_stop.lastExitCode = -1;
        m_stop.lastOutputLine.clear();
        return;
    }
    // Fail, fail, judged, fail leaves the count at 1, short of the three that RunsFailing() needs.
    ++m_stop.failedRuns;
    m_stop.lastExitCode = exitCode;
    m_stop.lastOutputLine = FirstLineOf(output);
}

FilterStop FilterStopWatch::Current() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_stop;
}

std::optional<FilterStop> FilterStopWatch::TakeNotice() {
    std::lock_guard<std::mutex> hold(m_lock);
    // The notice is used up only when a stop is handed out, not by asking while filtering works.
    if (m_told || !m_stop.Any()) return std::nullopt;
    m_told = true;
    return m_stop;
}

FilterStopWatch& TheFilterStopWatch() {
    static FilterStopWatch s_watch;
    return s_watch;
}

void CheckBsfilterConfig() {
    std::string content;
    if (!platform::ReadWholeFile(g_bsfilterConfig, content).ok) content.clear();
    std::vector<std::string> options = bsfilter::FindOptionsThatStopVerdicts(content);
    for (const std::string& option : options) {
        LogWrite(LOG_SITE(LOG_ERROR, "CheckBsfilterConfig()"),
                 "bsfilter.conf: the option [%s] stops bsfilter's verdicts: incoming mail is not judged.",
                 option.c_str());
    }
    // Moved only after the loop, which still reads the strings; an empty list also goes through
    // and clears an earlier finding.
    TheFilterStopWatch().NoteStoppingOptions(std::move(options));
}
