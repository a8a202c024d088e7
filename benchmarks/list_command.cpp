// A list command over 1,000 and 10,000 selected messages, in process: the
// host is a fake table (tests/support/FakeHost) and the user interface the
// scripted one, so what is measured is the command's own code, the same that
// runs inside the host. For each size: the whole command (confirmation to
// result, with the list saved once), the runner alone (the same selection
// with an action that does nothing, no save: snapshot, source texts, steps
// and pumping), and the per-message actions alone. Adding fills an empty
// white list; removing takes the same senders out of a list that holds them
// and as many others. Each figure is the best of five runs. Prints figures;
// never fails.

#include "Paths.h"
#include "commands/BatchCommand.h"
#include "commands/ListCommands.h"
#include "lists/LiveLists.h"
#include "lists/WhiteList.h"
#include "resources/ResourceIds.h"
#include "support/FakeHost.h"
#include "support/TempFolder.h"
#include "ui/ScriptedUserInterface.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

const commands::MailCommandTexts kTexts{IDS_ADD_SENDER_TO_WHITE_LIST_CONFIRM, IDS_ADD_SENDER_TO_WHITE_LIST_CAPTION,
                                        IDS_ADD_SENDER_TO_WHITE_LIST_RESULT,
                                        IDS_ADD_SENDER_TO_WHITE_LIST_RESULT_CAPTION};

std::string Message(int i) {
    const std::string n = std::to_string(i);
    return "From: \"Sender " + n + "\" <sender" + n + "@example" + std::to_string(i % 97) +
           ".test>\r\nTo: me@home.test\r\nSubject: message " + n + "\r\n\r\nbody\r\n";
}

void FillOthers(int count) {
    for (int i = 0; i < count; ++i) g_whiteList.AddOrUpdate("other" + std::to_string(i) + "@else.test", "");
}

struct Figures {
    double command;
    double runner;
    double actions;
};

// The best of a few runs: the machine is shared, and the best run is the one
// least disturbed.
constexpr int kRuns = 5;

Figures MeasureOnce(int count, int (*action)(const std::string&), bool removing) {
    testing_support::FakeHost host;
    std::vector<std::string> sources;
    for (int i = 0; i < count; ++i) {
        sources.push_back(Message(i));
        host.Select(sources.back());
    }
    auto prepare = [&] {
        g_whiteList.Clear();
        if (!removing) return;
        FillOthers(count);
        for (const std::string& source : sources) commands::AddSenderToWhiteList(source);
    };
    Figures figures{};

    prepare();
    ui::ScriptedUserInterface commandUi({ui::Answer::Ok, ui::Answer::Ok});
    ui::Install(&commandUi);
    auto start = Clock::now();
    commands::RunMailCommand(commandUi, nullptr, kTexts, action, [] { SaveLiveWhiteList(); });
    figures.command = Seconds(Clock::now() - start);

    ui::ScriptedUserInterface runnerUi({ui::Answer::Ok, ui::Answer::Ok});
    ui::Install(&runnerUi);
    start = Clock::now();
    commands::RunMailCommand(runnerUi, nullptr, kTexts, [](const std::string&) { return 0; }, nullptr);
    figures.runner = Seconds(Clock::now() - start);
    ui::Install(nullptr);

    prepare();
    start = Clock::now();
    for (const std::string& source : sources) action(source);
    figures.actions = Seconds(Clock::now() - start);
    return figures;
}

Figures Measure(int count, int (*action)(const std::string&), bool removing) {
    Figures best = MeasureOnce(count, action, removing);
    for (int run = 1; run < kRuns; ++run) {
        const Figures figures = MeasureOnce(count, action, removing);
        best.command = std::min(best.command, figures.command);
        best.runner = std::min(best.runner, figures.runner);
        best.actions = std::min(best.actions, figures.actions);
    }
    return best;
}

void Report(const char* name, int (*action)(const std::string&), bool removing) {
    const Figures small = Measure(1000, action, removing);
    const Figures large = Measure(10000, action, removing);
    std::printf("%s\n", name);
    std::printf("  %-34s %10s %10s %8s\n", "", "1,000", "10,000", "ratio");
    auto row = [](const char* label, double a, double b) {
        std::printf("  %-34s %8.2f ms %8.2f ms %7.1fx\n", label, a * 1e3, b * 1e3, b / a);
    };
    row("whole command", small.command, large.command);
    row("runner alone (steps, pumping)", small.runner, large.runner);
    row("per-message actions alone", small.actions, large.actions);
    std::printf("  runner's share of the command: %.0f %% (1,000), %.0f %% (10,000)\n",
                100 * small.runner / small.command, 100 * large.runner / large.command);
}

}  // namespace

int main() {
    testing_support::TempFolder folder;
    g_whiteListFile = folder.Core("WhiteList.txt");
    std::printf("10,000 messages should cost at most 12 times 1,000 (linear growth).\n");
    Report("Add senders to the white list (empty list)", commands::AddSenderToWhiteList, false);
    Report("Remove senders from the white list (list of twice the selection)", commands::RemoveSenderFromWhiteList,
           true);
    return 0;
}
