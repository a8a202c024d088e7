#include "ui/win32/Win32ProgressDialog.h"

#include "ui/win32/ProgressDlg.h"

namespace ui {

namespace {

// Waits for any of `handles`, taking the messages other threads send to this
// one meanwhile (the dialog's thread may send to windows of this thread), but
// no posted message, so a pending quit message stays where it is.
DWORD WaitDeliveringSentMessages(DWORD count, const HANDLE* handles, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        const DWORD remaining = now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
        const DWORD result = MsgWaitForMultipleObjects(count, handles, FALSE, remaining, QS_SENDMESSAGE);
        if (result != WAIT_OBJECT_0 + count) return result;
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

// Asks the dialog to end: at once if it is up, else as soon as it comes up.
void RequestEnd(CProgressDlg& record) {
    record.m_closeRequested.store(true);
    if (HWND dialog = record.m_hDlg.load()) PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(0, PROGRESS_END), 0);
}

class Win32ProgressDialog : public ProgressDialog {
public:
    Win32ProgressDialog(std::shared_ptr<CProgressDlg> record, HANDLE thread)
        : m_record(std::move(record)), m_thread(thread) {}
    ~Win32ProgressDialog() override { Close(); }

    void Show(int percent, const std::string& text) override { m_record->Show(percent, text); }

    void BeginPostProcessing(const std::string& text) override { m_record->BeginPostProcessing(text); }

    bool CancelRequested() const override { return m_record->m_cancelled.load(); }

    void Close() override {
        if (!m_thread) return;
        RequestEnd(*m_record);
        WaitDeliveringSentMessages(1, &m_thread, kProgressDialogWaitMs);
        CloseHandle(m_thread);
        m_thread = nullptr;
    }

private:
    std::shared_ptr<CProgressDlg> m_record;
    HANDLE m_thread;
};

}  // namespace

std::unique_ptr<ProgressDialog> OpenWin32ProgressDialog(HWND owner, const std::string& caption, int percent,
                                                        const std::string& text) {
    auto record = std::make_shared<CProgressDlg>();
    if (!record->m_initialised) return nullptr;
    record->m_hOwner = owner;
    record->m_caption = caption;
    record->m_firstPercent = percent;
    record->m_firstText = text;
    auto* threadRecord = new std::shared_ptr<CProgressDlg>(record);
    HANDLE thread = CreateThread(nullptr, 0, ShowProgressDlgThread, threadRecord, 0, nullptr);
    if (!thread) {
        delete threadRecord;
        return nullptr;
    }
    const HANDLE handles[] = {record->m_initialised, thread};
    if (WaitDeliveringSentMessages(2, handles, kProgressDialogWaitMs) != WAIT_OBJECT_0) {
        // No dialog (its thread ended) or none in time: a late one ends itself.
        RequestEnd(*record);
        CloseHandle(thread);
        return nullptr;
    }
    return std::make_unique<Win32ProgressDialog>(std::move(record), thread);
}

}  // namespace ui
