// The sequence every batch command goes through, seen from the user's side:
// the boxes, the host's main window, the progress dialog, cancel.
#include "CommandTestFixture.h"

#include "LoadMessage.h"
#include "commands/BatchCommand.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using commands::MailCommandTexts;
using testing_support::CommandTest;
using testing_support::FakeHost;

// The second text titles both the confirmation and the progress dialog; the third takes the
// returned count, so a run that counted two messages ends with a box made from that text and 2.
const MailCommandTexts kTexts{IDS_ADD_SENDER_TO_WHITE_LIST_CONFIRM, IDS_ADD_SENDER_TO_WHITE_LIST_CAPTION,
                              IDS_ADD_SENDER_TO_WHITE_LIST_RESULT, IDS_ADD_SENDER_TO_WHITE_LIST_RESULT_CAPTION};

// Both vectors belong to the fixture and grow with each Run(), so a test that runs the command
// more than once clears them between runs, or the sizes it compares would add up over the cases.
class BatchRunnerTest : public CommandTest {
protected:
    // Runs the command with an action that counts every message whose
    // source holds "count", and a finishing action that records its run.
    int Run() {
        // The result is the sum of what the action returned, not the number of messages: sources
        // "count", "" and "count" give 2 after three calls. A declined confirmation gives -1.
        return commands::RunMailCommand(
            *userInterface, FakeHost::MainWindow(), kTexts,
            [this](const std::string& source) {
                // Recorded before the verdict on the source, so a message that adds 0 to the
                // result still shows up as a call.
                actions.push_back(source);
                return source.find("count") != std::string::npos ? 1 : 0;
            },
            [this] { finishingRuns.push_back(static_cast<int>(actions.size())); });
    }

    // The transcript line of a progress step: the bar's percentage and text 2239.
    static std::string StepLine(int percent, int done, int total) {
        return "progress step " + std::to_string(percent) + "% [" + LoadMessage(IDS_PROGRESS_COUNT, done, total) + "]";
    }

    static std::string ResultBox(int count) {
        return "messagebox owner=0x4242 icon=information buttons=ok caption=[" +
               LoadMessage(IDS_ADD_SENDER_TO_WHITE_LIST_RESULT_CAPTION) + "] text=[" +
               LoadMessage(IDS_ADD_SENDER_TO_WHITE_LIST_RESULT, count) + "] -> ok";
    }

    std::vector<std::string> actions;
    // One entry per finishing run, holding how many actions had run by then: {5} proves both that
    // it ran once and that all five messages came first.
    std::vector<int> finishingRuns;
};

// An empty selection is no early exit: the confirmation, the dialog, the finishing action and the
// result box all still come, and the result is 0, unlike the -1 of a declined confirmation.
TEST_F(BatchRunnerTest, EmptySelectionShowsNoneOfNone) {
    EXPECT_EQ(Run(), 0);
    const std::string caption = LoadMessage(IDS_ADD_SENDER_TO_WHITE_LIST_CAPTION);
    // The first entry borrows its text from the transcript itself, from just past "text=[", so
    // only owner, icon, buttons and caption are compared there. The order matters near the end:
    // the main window is enabled before the dialog closes, because Windows would otherwise hand
    // activation to some other window while the owner is still disabled.
    const std::vector<std::string> expected = {
        "messagebox owner=0x4242 icon=information buttons=okcancel caption=[" + caption + "] text=[" +
            Transcript()[0].substr(Transcript()[0].find("text=[") + 6),
        "enable window=0x4242 off",
        "progress open owner=0x4242 caption=[" + caption + "]",
        StepLine(100, 0, 0),
        "progress post-processing [" + LoadMessage(IDS_PROGRESS_FINISHING) + "]",
        "enable window=0x4242 on",
        "progress close",
        ResultBox(0),
    };
    EXPECT_EQ(Transcript(), expected);
    // The transcript writes a line break as the visible characters \r\n, hence the doubled
    // backslashes.
    EXPECT_NE(Transcript()[0].find("\\r\\n"), std::string::npos) << "the confirmation keeps its line break";
    EXPECT_EQ(finishingRuns, std::vector<int>{0});
}

TEST_F(BatchRunnerTest, CancelStopsBetweenMessages) {
    struct Case {
        int cancelAfter;
        int expectedActions;
    };
    // Cancel pressed while the third of five is worked on: the third is
    // finished, the fourth never starts. Pressed at the last message it
    // changes nothing; the post-processing phase cannot be cancelled.
    const Case cases[] = {{3, 3}, {1, 1}, {5, 5}, {-1, 5}};
    // Selected once for all cases: every run walks the same five messages from the start.
    for (int i = 0; i < 5; ++i) host.Select(Mail("m" + std::to_string(i) + "@x.test", "count"));
    for (const Case& c : cases) {
        // A cancel point of -1 means that cancel is never pressed.
        Script({ui::Answer::Ok, ui::Answer::Ok}, c.cancelAfter);
        actions.clear();
        finishingRuns.clear();
        EXPECT_EQ(Run(), c.expectedActions) << "cancel after " << c.cancelAfter;
        EXPECT_EQ(static_cast<int>(actions.size()), c.expectedActions);
        EXPECT_EQ(finishingRuns, std::vector<int>{c.expectedActions}) << "finishing runs once, after the loop";
        // A cancelled run still reports: after a cancel at the third message the box says 3.
        EXPECT_EQ(Transcript().back(), ResultBox(c.expectedActions));
        EXPECT_EQ(host.sourcesFreed, host.sourcesGiven);
    }
}

TEST_F(BatchRunnerTest, UndeliverableMessagesAreSkippedWithoutAStep) {
    host.Select(Mail("a@x.test", "count"));
    host.SelectUndeliverable();
    host.Select(Mail("b@x.test"));
    host.Select(Mail("c@x.test", "count"));
    EXPECT_EQ(Run(), 2);
    std::vector<std::string> steps;
    for (const std::string& line : Transcript()) {
        if (line.rfind("progress step", 0) == 0) steps.push_back(line);
    }
    // The total of 4 includes the undeliverable message, but only handled ones advance the count.
    // The first line is shown before any message, then one follows each of the three actions, so
    // the bar stops at 75%.
    EXPECT_EQ(steps, (std::vector<std::string>{StepLine(0, 0, 4), StepLine(25, 1, 4), StepLine(50, 2, 4),
                                               StepLine(75, 3, 4)}));
    EXPECT_EQ(actions.size(), 3u);
    // The undeliverable message gave no source, so there are three to free, not four.
    EXPECT_EQ(host.sourcesFreed, 3);
}

TEST_F(BatchRunnerTest, TheBarShowsWholePercentsAndIsFullOnceAllAreDone) {
    struct Case {
        int done, total, percent;
    };
    // Fractions are cut, not rounded: 2 of 3 is 66. More done than expected stays at 100, and 0 of
    // 0 is full instead of a division by zero.
    const Case cases[] = {{0, 5, 0}, {3, 5, 60}, {1, 3, 33}, {2, 3, 66}, {5, 5, 100}, {6, 5, 100}, {0, 0, 100}};
    for (const Case& c : cases) {
        EXPECT_EQ(commands::ProgressPercentage(c.done, c.total), c.percent) << c.done << " of " << c.total;
    }
}

TEST_F(BatchRunnerTest, EachStepPumpsTheQueueThreeTimesAndSoDoesPostProcessing) {
    // Pumped before the step is shown, after it, and once more for the loop;
    // post-processing pumps before its text and twice after.
    for (int i = 0; i < 3; ++i) host.Select(Mail("m" + std::to_string(i) + "@x.test"));
    std::vector<std::size_t> pumpsAtAction;
    std::size_t pumpsAtFinishing = 0;
    commands::RunMailCommand(
        *userInterface, FakeHost::MainWindow(), kTexts,
        [&](const std::string&) {
            // Read on entry to the action, so the difference between two neighbours is what the
            // one step between them pumped.
            pumpsAtAction.push_back(userInterface->PumpCount());
            return 0;
        },
        [&] { pumpsAtFinishing = userInterface->PumpCount(); });
    ASSERT_EQ(pumpsAtAction.size(), 3u);
    EXPECT_EQ(pumpsAtAction[0], 0u) << "opening the dialog pumps nothing";
    EXPECT_EQ(pumpsAtAction[1] - pumpsAtAction[0], 3u);
    EXPECT_EQ(pumpsAtAction[2] - pumpsAtAction[1], 3u);
    // The last message's step accounts for these three; the pumps of post-processing come after
    // the finishing action.
    EXPECT_EQ(pumpsAtFinishing - pumpsAtAction[2], 3u);
    EXPECT_EQ(userInterface->PumpCount() - pumpsAtFinishing, 3u);
}

TEST_F(BatchRunnerTest, MessageBoxSwitches) {
    struct Case {
        bool disableBefore;
        bool disableResult;
        std::vector<ui::Buttons> boxes;
    };
    const Case cases[] = {
        {false, false, {ui::Buttons::OkCancel, ui::Buttons::Ok}},
        {true, false, {ui::Buttons::Ok}},
        {false, true, {ui::Buttons::OkCancel}},
        {true, true, {}},
    };
    host.Select(Mail("a@x.test", "count"));
    for (const Case& c : cases) {
        // The profile is global and keeps its values from case to case, so each case sets both
        // switches.
        g_kestroProfile.SetDisableBeforeMsgbox(c.disableBefore);
        g_kestroProfile.SetDisableResultMsgbox(c.disableResult);
        Script({ui::Answer::Ok});
        actions.clear();
        Run();
        std::vector<ui::Buttons> boxes;
        for (const ui::MessageBoxRecord& box : userInterface->MessageBoxes()) {
            boxes.push_back(box.buttons);
            EXPECT_EQ(box.owner, FakeHost::MainWindow());
            EXPECT_EQ(box.icon, ui::Icon::Information);
        }
        EXPECT_EQ(boxes, c.boxes) << "before off " << c.disableBefore << ", result off " << c.disableResult;
        // With the confirmation switched off nobody is asked, and the command goes ahead as if Ok
        // had been pressed.
        EXPECT_FALSE(actions.empty()) << "the command ran";
    }
}

TEST_F(BatchRunnerTest, DeclinedConfirmationDoesNothing) {
    host.Select(Mail("a@x.test", "count"));
    Script({ui::Answer::Cancel});
    EXPECT_EQ(Run(), -1);
    // The confirmation is the only entry: the main window was not disabled and no dialog opened.
    EXPECT_EQ(Transcript().size(), 1u);
    EXPECT_EQ(host.nextMailCalls, 0);
    EXPECT_TRUE(actions.empty());
    EXPECT_TRUE(finishingRuns.empty());
}

TEST_F(BatchRunnerTest, WithoutADialogTheHostIsEnabledAtOnce) {
    host.Select(Mail("a@x.test", "count"));
    host.Select(Mail("b@x.test", "count"));
    userInterface->FailNextProgressDialog();
    EXPECT_EQ(Run(), 2);
    const std::vector<std::string> expected = {"enable window=0x4242 off", "progress open failed",
                                               "enable window=0x4242 on", ResultBox(2)};
    // The confirmation is skipped by the + 1. No step or post-processing line may appear, yet both
    // messages are handled and counted.
    EXPECT_EQ(std::vector<std::string>(Transcript().begin() + 1, Transcript().end()), expected);
}

TEST_F(BatchRunnerTest, AFailingActionStillClosesTheDialogAndEnablesTheHost) {
    host.Select(Mail("a@x.test"));
    // The exception must reach the caller; the finishing action can be null here because the throw
    // comes before its turn.
    EXPECT_THROW(commands::RunMailCommand(
                     *userInterface, FakeHost::MainWindow(), kTexts,
                     [](const std::string&) -> int { throw std::runtime_error("broken"); }, nullptr),
                 std::runtime_error);
    EXPECT_FALSE(userInterface->ProgressOpen());
    const std::vector<std::string> closing = {"enable window=0x4242 on", "progress close"};
    // These being the last two entries also shows that no result box follows a failed run.
    EXPECT_EQ(std::vector<std::string>(Transcript().end() - 2, Transcript().end()), closing);
    // The source in use when the action threw is freed as well.
    EXPECT_EQ(host.sourcesFreed, host.sourcesGiven);
}

}  // namespace
