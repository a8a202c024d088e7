/*
 * Words the reasons why filtering has stopped and shows them to the user in an error box. The
 * facts come from the watch that TheFilterStopWatch returns: it is first told when the files are
 * back, then asked for a notice, and FilterStopText turns that notice into paragraphs. Which of
 * bsfilter's files are missing is looked up anew each time.
 */
#include "commands/FilterStopNotice.h"

#include "LoadMessage.h"
#include "Paths.h"
#include "bsfilter/BsfilterFiles.h"
#include "commands/BatchCommand.h"
#include "host/HostInterface.h"
#include "resources/ResourceIds.h"

namespace commands {

namespace {

// The separator goes in front of a paragraph, so the text neither starts nor ends with an empty
// line, whichever causes apply.
void AddParagraph(std::string& text, const std::string& paragraph) {
    if (!text.empty()) text += "\r\n\r\n";
    text += paragraph;
}

std::string JoinedOptions(const std::vector<std::string>& options) {
    std::string joined;
    for (const std::string& option : options) joined += (joined.empty() ? "" : ", ") + option;
    return joined;
}

ui::WindowHandle HostMainWindow() {
    // Without GetWindowHandles the array keeps its nulls and the box gets a null owner.
    void* handles[4] = {};
    if (g_host.GetWindowHandles) g_host.GetWindowHandles(&handles[0], &handles[1], &handles[2], &handles[3]);
    return handles[0];
}

}  // namespace

std::string FilterStopText(const FilterStop& stop) {
    std::string text;
    if (!stop.stoppingOptions.empty()) {
        AddParagraph(text, LoadMessage(IDS_FILTER_STOP_OPTION, JoinedOptions(stop.stoppingOptions).c_str()));
    }
    if (stop.bsfilterMissing) {
        AddParagraph(text, LoadMessage(IDS_FILTER_STOP_MISSING) + "\r\n" +
                               BsfilterFilesText(bsfilter::LookForNeededFiles(g_bsfilterExe, g_bsfilterScript,
                                                                              g_iconvDll)));
    }
    if (stop.RunsFailing()) {
        const std::string output =
            stop.lastOutputLine.empty() ? LoadMessage(IDS_FILTER_STOP_NO_OUTPUT) : stop.lastOutputLine;
        AddParagraph(text, LoadMessage(IDS_FILTER_STOP_RUNS, stop.failedRuns, stop.lastExitCode, output.c_str()));
    }
    return text;
}

void TellOfStoppedFiltering(ui::Dialogs& dialogs) {
    // Files put back since the last message need not be told of.
    if (bsfilter::MissingFileList(bsfilter::LookForNeededFiles(g_bsfilterExe, g_bsfilterScript, g_iconvDll)).empty()) {
        // Must come before TakeNotice, which would otherwise answer from the older finding.
        TheFilterStopWatch().NoteBsfilterFound();
    }
    const std::optional<FilterStop> stop = TheFilterStopWatch().TakeNotice();
    if (!stop) return;
    dialogs.ShowMessageBox(HostMainWindow(), FilterStopText(*stop), LoadMessage(IDS_FILTER_STOP_CAPTION),
                           ui::Icon::Error, ui::Buttons::Ok);
}

}  // namespace commands
