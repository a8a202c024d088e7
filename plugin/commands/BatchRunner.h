#pragma once

#include "ui/BatchInterface.h"
#include "ui/Dialogs.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// How a command works through the selected messages on the host's
// user-interface thread: confirmation, a snapshot of the selection, the
// host's main window disabled while a progress dialog shows the steps, the
// messages one by one with the host's queue pumped and cancel checked
// between them, a short post-processing phase, the dialog closed, the window
// enabled again and the result shown. Every command starts the same way
// (RunBatchCommand in BatchCommand.h); `RunMailCommand` there is the whole
// sequence for a plain action per message, and commands with their own loop
// use the pieces below in the same order.
namespace commands {

/// The string-table ids of a command's texts.
struct MailCommandTexts {
    unsigned confirmation;
    unsigned caption;  // also the progress dialog's title
    unsigned result;   // formatted with the count
    unsigned resultCaption;
};

/// Works on one message's whole source text; 1 when the message counts, else 0.
using MessageAction = std::function<int(const std::string& source)>;
/// The same for an action that also needs the message's id.
using MailAction = std::function<int(const std::string& mailId, const std::string& source)>;
/// Runs once after the loop, also after a cancel.
using FinishingAction = std::function<void()>;

/// The ids of the selected messages, in the order the host reports them.
std::vector<std::string> GetSelectedMailIds();

/// Asks the user to go ahead (OK and Cancel, information icon) unless the
/// setting `DisableBeforeMsgbox` is on; true to go ahead.
bool ConfirmMailCommand(ui::Dialogs& dialogs, ui::WindowHandle owner, const std::string& text,
                        const std::string& caption);
bool ConfirmMailCommand(ui::Dialogs& dialogs, ui::WindowHandle owner, const MailCommandTexts& texts);

/// Shows the result text with `count` (OK, information icon) unless the
/// setting `DisableResultMsgbox` is on.
void ShowMailCommandResult(ui::Dialogs& dialogs, ui::WindowHandle owner, const MailCommandTexts& texts, int count);
void ShowMailCommandResult(ui::Dialogs& dialogs, ui::WindowHandle owner, const std::string& text,
                           const std::string& caption);

/// The bar's position after `done` of `total` messages: 100 once `done`
/// reaches `total` (so an empty selection shows a full bar), else the share
/// in whole percent, rounded down.
int ProgressPercentage(int done, int total);

/// Text 2239 with `done` and `total`.
std::string ProgressText(int done, int total);

/// The progress side of a batch command, from the host's main window being
/// disabled and the dialog opened to the dialog closed and the window enabled
/// again: what the dialog shows, and all the pumping of the host's queue
/// while the command works. Destroying it closes whatever is still open, so
/// an error on the way never leaves the host disabled.
class BatchProgress {
public:
    /// Disables the host's main window and opens the dialog at 0 of `total`,
    /// all through `batch`. Without a dialog the window is enabled again at
    /// once and the command runs on, unable to be cancelled.
    BatchProgress(ui::BatchInterface& batch, const std::string& caption, int total);
    ~BatchProgress();
    BatchProgress(const BatchProgress&) = delete;
    BatchProgress& operator=(const BatchProgress&) = delete;

    /// `done` messages are done: the host's queue is pumped, the dialog shows
    /// the count, and the queue is pumped twice more, the second time for the
    /// loop, whose caller then checks for a cancel.
    void Step(int done);

    /// Whether the user asked to stop.
    bool CancelRequested() const;

    /// The post-processing phase: the queue pumped, text 2240 shown with
    /// cancelling no longer possible, the queue pumped twice.
    void BeginPostProcessing();

    /// Enables the main window, then closes the dialog (waiting for its
    /// thread), so that the host's window is the one activated.
    void Close();

private:
    ui::BatchInterface& m_batch;
    ui::WindowHandle m_mainWindow = nullptr;
    std::unique_ptr<ui::ProgressDialog> m_dialog;
    int m_total;
    bool m_windowDisabled = false;
};

/// The loop: each id's source text through `action`, skipping silently any
/// message whose text the host cannot deliver (no step for it), a progress
/// step after each message, and a stop at the first cancel. The sum of the
/// action results.
int ForEachMessage(const std::vector<std::string>& ids, BatchProgress& progress, const MailAction& action);

}  // namespace commands
