#pragma once

#include "ui/Handles.h"

#include <memory>
#include <string>

// What a batch command shows while it works through the selected messages:
// the progress dialog, the host's main window disabled, the host's queue
// pumped, the wait cursor.
namespace ui {

/// An open progress dialog of a batch command. Its window runs in a thread of
/// its own; every operation here is made from the command's thread, and none
/// pumps the thread's messages (the command does). Closing
/// it (Close, or destroying the object) waits for the dialog's thread to end,
/// so the dialog never outlives the command that opened it.
class ProgressDialog {
public:
    virtual ~ProgressDialog() = default;

    /// Shows the bar at `percent` (0 to 100) and `text` below it, as they are.
    virtual void Show(int percent, const std::string& text) = 0;

    /// The post-processing phase: `text` shown, the cancel button disabled.
    virtual void BeginPostProcessing(const std::string& text) = 0;

    /// Whether the user pressed cancel or the close box since the dialog opened.
    virtual bool CancelRequested() const = 0;

    /// Ends the dialog and waits for its thread; calling it again does nothing.
    virtual void Close() = 0;
};

class BatchInterface {
public:
    virtual ~BatchInterface() = default;

    /// Opens the progress dialog with `caption` as its title, centred over
    /// `hostMainWindow`, showing the bar at `percent` and `text` from the
    /// start, and returns once it is up. Null when the dialog cannot be
    /// shown; the command then runs without one.
    virtual std::unique_ptr<ProgressDialog> OpenProgressDialog(WindowHandle hostMainWindow,
                                                               const std::string& caption, int percent,
                                                               const std::string& text) = 0;

    /// Enables or disables a window for input (the host's main window during
    /// a batch command).
    virtual void EnableWindow(WindowHandle window, bool enable) = 0;

    /// Takes and dispatches the calling thread's waiting messages, so the
    /// host's windows stay alive while a command works.
    virtual void PumpMessages() = 0;

    /// Shows the wait cursor, or the normal cursor again.
    virtual void ShowWaitCursor(bool wait) = 0;
};

/// The wait cursor for the lifetime of the object.
class WaitCursor {
public:
    explicit WaitCursor(BatchInterface& batch) : m_batch(batch) { m_batch.ShowWaitCursor(true); }
    ~WaitCursor() { m_batch.ShowWaitCursor(false); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    BatchInterface& m_batch;
};

}  // namespace ui
