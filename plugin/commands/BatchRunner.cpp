/*
 * Carries a command through the selected messages: the ids are collected, the user confirms, and a
 * BatchProgress stands around the loop while the host's main window is disabled. ForEachMessage
 * asks the host for each id's text, hands it to the action and calls Step(), whose pumping gives a
 * cancel the chance to arrive. The pointers in g_host used here are tested first, so a host
 * without them gives a null window or an empty selection.
 */
#include "commands/BatchRunner.h"

#include "LoadMessage.h"
#include "config/Settings.h"
#include "host/HostText.h"
#include "resources/ResourceIds.h"

#include <memory>

namespace commands {

namespace {

// Of the four handles the host fills in, only the first is used; it stays null when the host does
// not offer the function.
ui::WindowHandle HostMainWindow() {
    void* handles[4] = {};
    if (g_host.GetWindowHandles) g_host.GetWindowHandles(&handles[0], &handles[1], &handles[2], &handles[3]);
    return handles[0];
}

}  // namespace

int ProgressPercentage(int done, int total) {
    if (total <= done) return 100;
    // The factor 100.0 makes this a floating-point division, and the cast cuts the fraction: 2 of
    // 3 gives 66.
    if (total > 0) return static_cast<int>(done * 100.0 / total);
    // Reached only with a negative `done`, when `total` is above it but not above 0; the test
    // before it keeps 0 from being a divisor.
    return 0;
}

std::string ProgressText(int done, int total) { return LoadMessage(IDS_PROGRESS_COUNT, done, total); }

std::vector<std::string> GetSelectedMailIds() {
    std::vector<std::string> ids;
    if (!g_host.GetNextMail) return ids;
    char mailId[256];
    // -1 starts the walk, each index the host returns is passed back to get the message after it,
    // and a returned -1 ends it.
    for (int index = -1;;) {
        mailId[0] = '\0';
        index = g_host.GetNextMail(index, mailId, sizeof mailId, 1);
        if (index == -1) break;
        // Terminated whatever the host wrote, so that reading the id cannot run past the buffer;
        // an id has at most 255 characters here.
        mailId[sizeof mailId - 1] = '\0';
        ids.emplace_back(mailId);
    }
    return ids;
}

bool ConfirmMailCommand(ui::Dialogs& dialogs, ui::WindowHandle owner, const std::string& text,
                        const std::string& caption) {
    if (g_kestroProfile.GetDisableBeforeMsgbox()) return true;
    return dialogs.ShowMessageBox(owner, text, caption, ui::Icon::Information, ui::Buttons::OkCancel) ==
           ui::Answer::Ok;
}

bool ConfirmMailCommand(ui::Dialogs& dialogs, ui::WindowHandle owner, const MailCommandTexts& texts) {
    return ConfirmMailCommand(dialogs, owner, LoadMessage(texts.confirmation), LoadMessage(texts.caption));
}

void ShowMailCommandResult(ui::Dialogs& dialogs, ui::WindowHandle owner, const MailCommandTexts& texts, int count) {
    ShowMailCommandResult(dialogs, owner, LoadMessage(texts.result, count), LoadMessage(texts.resultCaption));
}

void ShowMailCommandResult(ui::Dialogs& dialogs, ui::WindowHandle owner, const std::string& text,
                           const std::string& caption) {
    if (g_kestroProfile.GetDisableResultMsgbox()) return;
    dialogs.ShowMessageBox(owner, text, caption, ui::Icon::Information, ui::Buttons::Ok);
}

BatchProgress::BatchProgress(ui::BatchInterface& batch, const std::string& caption, int total)
    : m_batch(batch), m_mainWindow(HostMainWindow()), m_total(total) {
    m_batch.EnableWindow(m_mainWindow, false);
    m_windowDisabled = true;
    // An empty selection shows 0 of 0 with the bar full.
    m_dialog = m_batch.OpenProgressDialog(m_mainWindow, caption, ProgressPercentage(0, total), ProgressText(0, total));
    if (!m_dialog) {
        m_batch.EnableWindow(m_mainWindow, true);
        m_windowDisabled = false;
    }
}

BatchProgress::~BatchProgress() {
    // An exception that left a destructor would end the program, so one from Close() is dropped.
    try {
        Close();
    } catch (...) {
    }
}

void BatchProgress::Step(int done) {
    m_batch.PumpMessages();
    // Without a dialog the pumping still goes on, so the host keeps handling its messages.
    if (m_dialog) m_dialog->Show(ProgressPercentage(done, m_total), ProgressText(done, m_total));
    m_batch.PumpMessages();
    m_batch.PumpMessages();
}

bool BatchProgress::CancelRequested() const { return m_dialog && m_dialog->CancelRequested(); }

void BatchProgress::BeginPostProcessing() {
    const std::string text = LoadMessage(IDS_PROGRESS_FINISHING);
    m_batch.PumpMessages();
    if (m_dialog) m_dialog->BeginPostProcessing(text);
    m_batch.PumpMessages();
    m_batch.PumpMessages();
}

void BatchProgress::Close() {
    // The host's window is enabled first: when the dialog goes while it is
    // still disabled, the system activates another program's window, and the
    // host does not get its focus back.
    if (m_windowDisabled) {
        // Cleared first, so that a second Close(), as from the destructor after an explicit one,
        // leaves the window alone.
        m_windowDisabled = false;
        m_batch.EnableWindow(m_mainWindow, true);
    }
    if (m_dialog) {
        m_dialog->Close();
        // From here on CancelRequested() is false and Step() only pumps.
        m_dialog.reset();
    }
}

int ForEachMessage(const std::vector<std::string>& ids, BatchProgress& progress, const MailAction& action) {
    int count = 0;
    int done = 0;
    for (const std::string& id : ids) {
        HostText source = GetHostSource(id.c_str());
        // `done` does not advance either: with 5 ids of which one has no text, the dialog ends at
        // 4 of 5, 80 percent.
        if (!source) continue;
        count += action(id, source.get());
        // Released before Step() pumps, so the text is not held while the host handles other
        // messages.
        source.reset();
        progress.Step(++done);
        if (progress.CancelRequested()) break;
    }
    return count;
}

}  // namespace commands
