#pragma once

#include <windows.h>

#include <atomic>
#include <string>

namespace ui {

// The progress dialog of a batch command (template IDD_PROGRESS), which runs
// modally in a thread of its own with no owner window.
//
// How it works: the command's thread makes the record, starts
// ShowProgressDlgThread with a share of it and waits until the dialog has
// been initialised (or its thread has ended). What the dialog shows are
// synchronous messages from the command's thread to the dialog's controls.
// Cancel and the close box only set m_cancelled; the dialog ends on
// PROGRESS_END, or at once at initialisation when the command has already
// asked it to close (a dialog that comes up late). The record lives on the
// heap, shared by the two threads, so a dialog that outlives the command's
// bounded wait still has it.

/// The record the command's thread and the dialog's thread share.
struct CProgressDlg {
    CProgressDlg();
    ~CProgressDlg();
    CProgressDlg(const CProgressDlg&) = delete;
    CProgressDlg& operator=(const CProgressDlg&) = delete;

    /// The bar at `percent` and `text` below it; from the command's thread.
    void Show(int percent, const std::string& text);
    /// `text` shown and the cancel button disabled; from the command's thread.
    void BeginPostProcessing(const std::string& text);

    /// The dialog, once initialised; written by the dialog's thread.
    std::atomic<HWND> m_hDlg{nullptr};
    HWND m_hOwner = nullptr;
    std::string m_caption;
    /// What the dialog shows from its initialisation on.
    int m_firstPercent = 0;
    std::string m_firstText;
    /// Set by the dialog's thread when the user asks to cancel.
    std::atomic<bool> m_cancelled{false};
    /// Set by the command when it closes the dialog; a dialog initialised
    /// after that ends at once.
    std::atomic<bool> m_closeRequested{false};
    /// Signalled when the dialog has been initialised.
    HANDLE m_initialised;
};

/// Private notification codes, in the high word of WM_COMMAND (low word 0).
constexpr WORD PROGRESS_DISABLE_CANCEL = 0x8009;
constexpr WORD PROGRESS_END = 0x800A;

/// The dialog thread: runs the dialog modally over the record; `parameter` is
/// a heap-allocated std::shared_ptr<CProgressDlg>, which the thread releases.
DWORD WINAPI ShowProgressDlgThread(LPVOID parameter);

}  // namespace ui
