#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

// Whether incoming filtering has stopped judging mail, and why. Every
// message then passes unfiltered, so the user is told once a session, at a
// moment that does not hold up the host's retrieval, and the status box says
// so while it lasts. Incoming filtering may run on another thread than the
// one that tells the user: every access is locked.

/// How many failed judging runs in a row count as filtering that stopped.
constexpr int kFailedRunsBeforeNotice = 3;

/// What is known to stop filtering now.
struct FilterStop {
    /// bsfilter.conf's lines, by their option names as written, that stop its verdicts.
    std::vector<std::string> stoppingOptions;
    /// bsfilter's files were missing when a message came, or at start-up.
    bool bsfilterMissing = false;
    /// Judging runs that failed since the last one that judged.
    int failedRuns = 0;
    /// The last failed run's exit code, and the first line of its output.
    int lastExitCode = -1;
    std::string lastOutputLine;

    bool RunsFailing() const { return failedRuns >= kFailedRunsBeforeNotice; }
    bool Any() const { return !stoppingOptions.empty() || bsfilterMissing || RunsFailing(); }
};

class FilterStopWatch {
public:
    /// A session begins: nothing is known to stop filtering, nobody was told.
    void StartSession();
    /// What reading bsfilter.conf found; replaces what an earlier reading found.
    void NoteStoppingOptions(std::vector<std::string> options);
    /// A message came, or the plug-in started, while bsfilter's files were missing.
    void NoteBsfilterMissing();
    /// bsfilter's files are all there (again).
    void NoteBsfilterFound();
    /// A judging run: one that judged ends every stop the runs show (missing
    /// files, failures); one that failed counts, with its exit code and output.
    void NoteJudgingRun(bool judged, int exitCode, const std::string& output);

    FilterStop Current() const;
    /// What stops filtering, the first time this session that anything does;
    /// nothing afterwards, and nothing while filtering works.
    std::optional<FilterStop> TakeNotice();

private:
    mutable std::mutex m_lock;
    FilterStop m_stop;
    bool m_told = false;
};

/// The process's watch: incoming filtering and start-up note, the host's
/// idle moments tell.
FilterStopWatch& TheFilterStopWatch();

/// Reads g_bsfilterConfig and notes what in it stops bsfilter's verdicts,
/// each such line logged (ERROR); a file that cannot be read stops nothing.
void CheckBsfilterConfig();
