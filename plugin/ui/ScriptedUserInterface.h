#pragma once

#include "ui/TreeModel.h"
#include "ui/UserInterface.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

/// One message box as it was asked and answered.
struct MessageBoxRecord {
    WindowHandle owner = nullptr;
    std::string caption;
    std::string text;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    Answer answer = Answer::Cancel;
};

/// How the user answers one folder chooser.
struct FolderChooserAnswer {
    bool ok = false;
    /// With OK: the item texts from the top level down to the folder the user
    /// selects, each item on the way expanded first; empty keeps the selection
    /// the chooser opened with (or none).
    std::vector<std::string> path;
};

/// A user interface that shows nothing: it answers message boxes from a
/// script, presses cancel in the progress dialog once a given number of
/// steps has been shown, builds menus through the host's `HostMenu`, and writes everything it is asked
/// into a transcript, one line per event. The tests assert on the transcript;
/// the Linux plug-in uses it in place of real windows.
///
/// Transcript lines (texts in brackets, CR and LF written as \r and \n):
///   messagebox owner=0x... icon=information buttons=okcancel caption=[...] text=[...] -> ok
///   progress open owner=0x... caption=[...]   (then the step it opens with)
///   progress step PERCENT% [TEXT]
///   progress post-processing [TEXT]
///   progress close
///   enable window=0x... on|off
///   wait-cursor on|off
///   file-dialog open|save owner=0x... title=[...] filter=[...] ext=[...] name=[...] options=0x.. -> [PATH]|cancel
///   folder-chooser owner=0x... prompt=[...] -> ok [TEXT/TEXT] | ok [] | cancel | cancel, no item [TEXT/TEXT]
///   menu insert-separator at P | menu insert-popup at P [...] | menu append [...] id=N | menu append-separator
class ScriptedUserInterface : public UserInterface {
public:
    /// `answers` are given to the message boxes in order; a box asked when
    /// none is left gets Cancel. With `cancelAfterStep` >= 0 the user presses
    /// cancel as soon as the progress dialog has shown that many steps after
    /// the one it opened with (a step per message, or per batch of messages
    /// for the commands that run bsfilter on batches). `sink`, when set, also receives every transcript line as it
    /// is written.
    explicit ScriptedUserInterface(std::vector<Answer> answers = {}, int cancelAfterStep = -1,
                                   std::function<void(const std::string&)> sink = {});

    /// Answers from a comma-separated script ("ok,cancel,yes,no", any letter
    /// case, blanks ignored); an unknown word answers Cancel.
    static std::vector<Answer> ParseAnswers(const std::string& script);

    /// Folder chooser answers from a comma-separated script: "cancel", "ok"
    /// (keep the selection), or "ok" followed by the item texts to select,
    /// each after a ">" ("ok>Main>Inbox"); code page 932 texts, blanks kept.
    /// An unknown word cancels.
    static std::vector<FolderChooserAnswer> ParseFolderChooserAnswers(const std::string& script);

    /// The answers of the file dialogs in order: a path, or nothing for
    /// cancel. A dialog asked when none is left is cancelled.
    void SetFileAnswers(std::vector<std::optional<std::string>> answers) { m_fileAnswers = std::move(answers); }
    /// The answers of the folder choosers in order; one asked when none is
    /// left is cancelled. A path that names no item cancels the chooser.
    void SetFolderChooserAnswers(std::vector<FolderChooserAnswer> answers) {
        m_folderAnswers = std::move(answers);
    }
    /// The tree of the last folder chooser shown, as it was when it closed;
    /// null before the first.
    const TreeModel* LastFolderTree() const { return m_lastFolderTree.get(); }

    const std::vector<std::string>& Transcript() const { return m_transcript; }
    const std::vector<MessageBoxRecord>& MessageBoxes() const { return m_messageBoxes; }
    /// How many times the thread's messages have been pumped.
    std::size_t PumpCount() const { return m_pumps; }
    /// Whether a progress dialog is open now.
    bool ProgressOpen() const { return m_progressOpen; }

    // Dialogs
    Answer ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& caption, Icon icon,
                          Buttons buttons) override;
    /// Answered like a message box with an OK button (an answer is taken from
    /// the script, whatever it is), kept among the message boxes with no
    /// icon, and written as "report owner=... caption=[...] text=[...] -> ok".
    void ShowTextReport(WindowHandle owner, const std::string& text, const std::string& caption) override;
    /// Answered like ShowTextReport, and with the next of the report answers
    /// (SetReportAnswers; Close when none is left); written as
    /// "report owner=... caption=[...] text=[...] -> ok|notspam|addsender".
    ReportChoice ShowVerdictReport(WindowHandle owner, const std::string& text, const std::string& caption) override;
    /// The buttons pressed in the verdict reports, in order.
    void SetReportAnswers(std::vector<ReportChoice> answers) { m_reportAnswers = std::move(answers); }
    /// Report answers from a comma-separated script ("ok,notspam,addsender",
    /// any letter case, blanks ignored); an unknown word closes the report.
    static std::vector<ReportChoice> ParseReportAnswers(const std::string& script);
    std::optional<std::string> ChooseFile(const FileDialogRequest& request) override;
    FolderChooserResult ShowFolderChooser(WindowHandle owner, FolderChooser& chooser) override;

    // BatchInterface
    std::unique_ptr<ProgressDialog> OpenProgressDialog(WindowHandle hostMainWindow, const std::string& caption,
                                                       int percent, const std::string& text) override;
    void EnableWindow(WindowHandle window, bool enable) override;
    void PumpMessages() override;
    void ShowWaitCursor(bool wait) override;

    // MenuBuilder: a menu handle points to the host's HostMenu; a null one
    // only writes the transcript line.
    void InsertSeparator(MenuHandle menu, int position) override;
    MenuHandle InsertPopup(MenuHandle menu, int position, const std::string& text) override;
    void AppendItem(MenuHandle menu, unsigned commandId, const std::string& text) override;
    void AppendSeparator(MenuHandle menu) override;

    /// Without a dialog: the next OpenProgressDialog fails, as when the
    /// dialog's thread cannot start.
    void FailNextProgressDialog() { m_failNextDialog = true; }

    /// What the settings sheet is shown with: without one, as in the Linux
    /// plug-in, the sheet cannot be shown (-1). A test gives a stand-in that
    /// edits the context as a user would.
    using SettingsSheetRunner = std::function<int(SettingsSheetContext& context, WindowHandle parent)>;
    void SetSettingsSheetRunner(SettingsSheetRunner runner) { m_sheetRunner = std::move(runner); }

    // SettingsSheetShower: through the runner given, writing nothing.
    int RunSettingsSheet(SettingsSheetContext& context, WindowHandle parent) override;

private:
    class ScriptedProgress;

    void Write(const std::string& line);

    std::vector<Answer> m_answers;
    std::size_t m_nextAnswer = 0;
    std::vector<ReportChoice> m_reportAnswers;
    std::size_t m_nextReportAnswer = 0;
    int m_cancelAfterStep;
    std::function<void(const std::string&)> m_sink;
    std::vector<std::string> m_transcript;
    std::vector<MessageBoxRecord> m_messageBoxes;
    std::size_t m_pumps = 0;
    bool m_progressOpen = false;
    bool m_failNextDialog = false;
    std::vector<std::optional<std::string>> m_fileAnswers;
    std::size_t m_nextFileAnswer = 0;
    std::vector<FolderChooserAnswer> m_folderAnswers;
    std::size_t m_nextFolderAnswer = 0;
    std::unique_ptr<TreeModel> m_lastFolderTree;
    SettingsSheetRunner m_sheetRunner;
};

/// The transcript's spelling of a handle: "0x" and lower-case hex digits, "0" for null.
std::string HandleText(const void* handle);

}  // namespace ui
