#pragma once

#include <windows.h>

#include <atomic>
#include <string>

// The state a running batch command shares with its progress dialog, and the
// dialog itself (template IDD_PROGRESS), which runs modally in a thread of its
// own with no owner window.
//
// How it works: the command's thread fills the record, starts
// ShowProgressDlgThread and waits until the dialog has been initialised (or
// its thread has ended). Progress steps are synchronous messages from the
// command's thread to the dialog's controls. Cancel and the close box only set
// m_cancelled; the dialog ends on PROGRESS_END, or at once at initialisation
// when the command has already asked it to close (a dialog that comes up
// late). The record lives on the heap, shared with the dialog's thread, so a
// dialog that outlives the command's bounded wait still has its record.
class CProgressDlg {
public:
    virtual ~CProgressDlg();

    int m_done = 0;
    int m_total = 0;
    std::atomic<HWND> m_hDlg{nullptr};
    HWND m_hOwner = nullptr;
    std::string m_caption;
    std::atomic<bool> m_cancelled{false};

    /// Set by the command when it closes the dialog; a dialog initialised
    /// after that ends at once.
    std::atomic<bool> m_closeRequested{false};
    /// Signalled when the dialog has been initialised.
    HANDLE m_initialised = CreateEventA(nullptr, TRUE, FALSE, nullptr);
};

/// The record of the batch command that is running (null before the first).
extern std::atomic<CProgressDlg*> g_progressDlg;

/// Private notification codes, in the high word of WM_COMMAND (low word 0).
constexpr WORD PROGRESS_DISABLE_CANCEL = 0x8009;
constexpr WORD PROGRESS_END = 0x800A;

/// The dialog thread: runs dialog IDD_PROGRESS modally; `parameter` is a
/// heap-allocated std::shared_ptr<CProgressDlg>, which the thread releases.
DWORD WINAPI ShowProgressDlgThread(LPVOID parameter);

/// The dialog procedure; the record comes with the dialog's creation parameter.
INT_PTR CALLBACK ProgressDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

/// Shows `completed` of the record's total in the bar and in text 2239.
void UpdateProgress(CProgressDlg& record, int completed);
