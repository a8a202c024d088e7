/*
 * Plays the user from prepared answers. Each kind of dialog has its own answer list and a cursor
 * that only moves forward, so the order in which dialogs are asked decides which answer each one
 * gets. Requests become transcript lines, except that message pumping is only counted and the
 * settings sheet goes straight to its runner. The progress dialog handed out writes back into this
 * object and must not outlive it. Menu calls are written first and then passed on to the host's
 * menu.
 */
#include "ui/ScriptedUserInterface.h"

#include "host/HostMenu.h"
#include "text/Cp932.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace ui {

namespace {

const char* IconText(Icon icon) {
    switch (icon) {
    case Icon::Information: return "information";
    case Icon::Warning: return "warning";
    case Icon::Error: return "error";
    case Icon::Question: return "question";
    // Leaves the switch, so the return at the end serves both this case and a value outside the
    // enumeration.
    case Icon::None: break;
    }
    return "none";
}

const char* ButtonsText(Buttons buttons) {
    switch (buttons) {
    case Buttons::OkCancel: return "okcancel";
    case Buttons::YesNo: return "yesno";
    case Buttons::YesNoCancel: return "yesnocancel";
    case Buttons::Ok: break;
    }
    return "ok";
}

const char* AnswerText(Answer answer) {
    switch (answer) {
    case Answer::Ok: return "ok";
    case Answer::Yes: return "yes";
    case Answer::No: return "no";
    case Answer::Cancel: break;
    }
    return "cancel";
}

// A text in brackets on one transcript line.
std::string Bracketed(const std::string& text) {
    // Works byte by byte, which suits code page 932 because a second byte is never a control
    // character. Backslashes and brackets in the text are copied unchanged, so the line is meant
    // for reading and comparing, not for parsing back.
    std::string out = "[";
    for (char c : text) {
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\0') {
            out += "\\0";
        } else {
            out += c;
        }
    }
    return out + "]";
}

}  // namespace

std::string HandleText(const void* handle) {
    if (!handle) return "0";
    char text[32];
    // Formatted by hand as an integer because the output of %p differs between libraries, and
    // transcripts are compared as text.
    std::snprintf(text, sizeof text, "0x%llx",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(handle)));
    return text;
}

// A progress dialog that exists only as transcript lines and a few flags. It keeps a reference to
// the interface that opened it and uses that object's transcript, cancel threshold and open flag.
class ScriptedUserInterface::ScriptedProgress : public ProgressDialog {
public:
    explicit ScriptedProgress(ScriptedUserInterface& owner) : m_owner(owner) {}
    // Dropping the dialog closes it. An explicit Close before that is fine, since `m_closed` lets
    // the closing line be written only once.
    ~ScriptedProgress() override { Close(); }

    void Show(int percent, const std::string& text) override {
        if (m_closed) return;
        m_owner.Write("progress step " + std::to_string(percent) + "% " + Bracketed(text));
        // The first step is the one the dialog opens with.
        const int stepsAfterOpening = m_shown++;
        // With a threshold of 2, the opening step counts as 0, the next as 1, and the third call
        // to Show sets the cancel flag. A threshold of 0 cancels at the opening step, and a
        // negative one never does.
        if (m_owner.m_cancelAfterStep >= 0 && stepsAfterOpening >= m_owner.m_cancelAfterStep && !m_postProcessing) {
            m_cancelled = true;
        }
    }

    void BeginPostProcessing(const std::string& text) override {
        if (m_closed) return;
        // From here on Show can no longer raise a cancel, but one raised earlier stands.
        m_postProcessing = true;
        m_owner.Write("progress post-processing " + Bracketed(text));
    }

    bool CancelRequested() const override { return m_cancelled; }

    void Close() override {
        if (m_closed) return;
        m_closed = true;
        m_owner.m_progressOpen = false;
        m_owner.Write("progress close");
    }

private:
    ScriptedUserInterface& m_owner;
    int m_shown = 0;
    bool m_cancelled = false;
    bool m_postProcessing = false;
    bool m_closed = false;
};

ScriptedUserInterface::ScriptedUserInterface(std::vector<Answer> answers, int cancelAfterStep,
                                             std::function<void(const std::string&)> sink)
    : m_answers(std::move(answers)), m_cancelAfterStep(cancelAfterStep), m_sink(std::move(sink)) {}

namespace {

// The comma-separated words of a script, in lower case, blanks left out.
std::vector<std::string> ScriptWords(const std::string& script) {
    std::vector<std::string> words;
    std::string word;
    // Empty words are dropped, so "ok,,yes" gives two words and a trailing comma adds nothing.
    auto take = [&] {
        if (!word.empty()) words.push_back(word);
        word.clear();
    };
    for (char c : script) {
        if (c == ',') {
            take();
        } else if (!std::isspace(static_cast<unsigned char>(c))) {
            // Blanks are skipped inside a word too, so "Not Spam" becomes "notspam". The casts to
            // unsigned char are needed because the character functions are undefined for negative
            // values.
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    // The last word has no comma after it and is taken here.
    take();
    return words;
}

}  // namespace

std::vector<Answer> ScriptedUserInterface::ParseAnswers(const std::string& script) {
    std::vector<Answer> answers;
    for (const std::string& word : ScriptWords(script)) {
        // An unknown word still fills its place, which keeps the later answers lined up:
        // "ok,maybe,yes" gives Ok, Cancel, Yes.
        answers.push_back(word == "ok" ? Answer::Ok : word == "yes" ? Answer::Yes : word == "no" ? Answer::No
                                                                                                 : Answer::Cancel);
    }
    return answers;
}

std::vector<ReportChoice> ScriptedUserInterface::ParseReportAnswers(const std::string& script) {
    std::vector<ReportChoice> answers;
    for (const std::string& word : ScriptWords(script)) {
        answers.push_back(word == "notspam"     ? ReportChoice::NotSpam
                          : word == "addsender" ? ReportChoice::AddSenderToWhiteList
                                                : ReportChoice::Close);
    }
    return answers;
}

// Splits the script itself instead of using ScriptWords, which would lower the case and remove the
// blanks of the item texts. "ok>Main>Inbox,cancel" gives an OK answer with the path Main, Inbox,
// then a cancel.
std::vector<FolderChooserAnswer> ScriptedUserInterface::ParseFolderChooserAnswers(const std::string& script) {
    // Neither "," nor ">" is ever the second byte of a double-byte character.
    std::vector<FolderChooserAnswer> answers;
    std::size_t start = 0;
    while (start < script.size()) {
        std::size_t end = script.find(',', start);
        if (end == std::string::npos) end = script.size();
        const std::string item = script.substr(start, end - start);
        start = end + 1;
        std::vector<std::string> parts;
        // Runs at least once, so `parts[0]` exists even for an empty item.
        for (std::size_t from = 0;;) {
            const std::size_t to = item.find('>', from);
            parts.push_back(item.substr(from, to == std::string::npos ? std::string::npos : to - from));
            if (to == std::string::npos) break;
            from = to + 1;
        }
        std::string word;
        for (char c : parts[0]) {
            const auto byte = static_cast<unsigned char>(c);
            if (!std::isspace(byte)) word += static_cast<char>(std::tolower(byte));
        }
        // Only a wholly blank item is skipped. One such as ">Main" has two parts and counts as a
        // cancel.
        if (word.empty() && parts.size() == 1) continue;
        FolderChooserAnswer answer;
        answer.ok = word == "ok";
        if (answer.ok) answer.path.assign(parts.begin() + 1, parts.end());
        answers.push_back(std::move(answer));
    }
    return answers;
}

void ScriptedUserInterface::Write(const std::string& line) {
    m_transcript.push_back(line);
    // The line is already in the transcript when the sink sees it. An empty std::function throws
    // when called, hence the test.
    if (m_sink) m_sink(line);
}

Answer ScriptedUserInterface::ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                                             Icon icon, Buttons buttons) {
    // The answer is not matched against `buttons`: a scripted Yes is returned even for a box with
    // only an OK button.
    const Answer answer = m_nextAnswer < m_answers.size() ? m_answers[m_nextAnswer++] : Answer::Cancel;
    m_messageBoxes.push_back({owner, caption, text, icon, buttons, answer});
    Write("messagebox owner=" + HandleText(owner) + " icon=" + IconText(icon) + " buttons=" + ButtonsText(buttons) +
          " caption=" + Bracketed(caption) + " text=" + Bracketed(text) + " -> " + AnswerText(answer));
    return answer;
}

void ScriptedUserInterface::ShowTextReport(WindowHandle owner, const std::string& text, const std::string& caption) {
    // The answer is used up though its value is ignored. With "ok,no", a report followed by a
    // message box leaves No for the box.
    if (m_nextAnswer < m_answers.size()) ++m_nextAnswer;
    m_messageBoxes.push_back({owner, caption, text, Icon::None, Buttons::Ok, Answer::Ok});
    Write("report owner=" + HandleText(owner) + " caption=" + Bracketed(caption) + " text=" + Bracketed(text) +
          " -> ok");
}

ReportChoice ScriptedUserInterface::ShowVerdictReport(WindowHandle owner, const std::string& text,
                                                     const std::string& caption) {
    // A verdict report moves two cursors: one message box answer is discarded here, and the choice
    // comes from the report answers.
    if (m_nextAnswer < m_answers.size()) ++m_nextAnswer;
    const ReportChoice choice =
        m_nextReportAnswer < m_reportAnswers.size() ? m_reportAnswers[m_nextReportAnswer++] : ReportChoice::Close;
    // The record holds Ok whatever was chosen; the choice itself shows only in the transcript line
    // and the return value.
    m_messageBoxes.push_back({owner, caption, text, Icon::None, Buttons::Ok, Answer::Ok});
    const char* pressed = choice == ReportChoice::NotSpam                ? "notspam"
                          : choice == ReportChoice::AddSenderToWhiteList ? "addsender"
                                                                         : "ok";
    Write("report owner=" + HandleText(owner) + " caption=" + Bracketed(caption) + " text=" + Bracketed(text) +
          " -> " + pressed);
    return choice;
}

std::unique_ptr<ProgressDialog> ScriptedUserInterface::OpenProgressDialog(WindowHandle hostMainWindow,
                                                                          const std::string& caption, int percent,
                                                                          const std::string& text) {
    if (m_failNextDialog) {
        // Cleared at once, so only one opening fails. The caller gets null and has no dialog to
        // close.
        m_failNextDialog = false;
        Write("progress open failed");
        return nullptr;
    }
    m_progressOpen = true;
    Write("progress open owner=" + HandleText(hostMainWindow) + " caption=" + Bracketed(caption));
    auto dialog = std::make_unique<ScriptedProgress>(*this);
    // The opening step goes through Show like any other, so with a threshold of 0 the dialog is
    // returned already cancelled.
    dialog->Show(percent, text);
    return dialog;
}

void ScriptedUserInterface::EnableWindow(WindowHandle window, bool enable) {
    Write("enable window=" + HandleText(window) + (enable ? " on" : " off"));
}

// Counted but not written, so the transcript does not depend on how often a caller pumps.
void ScriptedUserInterface::PumpMessages() { ++m_pumps; }

void ScriptedUserInterface::ShowWaitCursor(bool wait) { Write(wait ? "wait-cursor on" : "wait-cursor off"); }

std::optional<std::string> ScriptedUserInterface::ChooseFile(const FileDialogRequest& request) {
    // The filter as the dialog lists it: each description and pattern ended
    // by a zero byte (written "\0").
    std::string filter = request.filter;
    // Steps by whole characters because the byte of "|" can also be the second byte of a
    // double-byte character, which must stay intact.
    for (std::size_t pos = 0; pos < filter.size(); pos += cp932::CharLength(filter, pos)) {
        if (filter[pos] == '|') filter[pos] = '\0';
    }
    std::optional<std::string> answer;
    // A scripted empty optional and a used-up list both end as a cancel.
    if (m_nextFileAnswer < m_fileAnswers.size()) answer = m_fileAnswers[m_nextFileAnswer++];
    char options[16];
    // The sum of the flags in hex: a request from SaveFileRequest shows as 0x1c (4 + 8 + 16).
    std::snprintf(options, sizeof options, "0x%02x", static_cast<unsigned>(request.options));
    Write(std::string("file-dialog ") + (request.kind == FileDialogKind::Save ? "save" : "open") + " owner=" + HandleText(request.owner) +
          " title=" + Bracketed(request.title) + " filter=" + Bracketed(filter) +
          " ext=" + Bracketed(request.defaultExtension) + " name=" + Bracketed(request.initialName) +
          " options=" + options + " -> " + (answer ? Bracketed(*answer) : std::string("cancel")));
    return answer;
}

FolderChooserResult ScriptedUserInterface::ShowFolderChooser(WindowHandle owner, FolderChooser& chooser) {
    // Replaces the tree of the previous chooser, so a pointer obtained earlier from LastFolderTree
    // is no longer valid.
    m_lastFolderTree = std::make_unique<TreeModel>();
    TreeModel& tree = *m_lastFolderTree;
    // The chooser fills the tree before any answer is looked at, so the tree can be inspected even
    // after a cancel.
    chooser.OnOpen(tree);
    const std::string shown = "folder-chooser owner=" + HandleText(owner) + " prompt=" + Bracketed(chooser.Prompt());
    if (m_nextFolderAnswer >= m_folderAnswers.size() || !m_folderAnswers[m_nextFolderAnswer].ok) {
        // A scripted cancel is used up, while an exhausted list leaves the cursor where it is.
        // Neither way calls OnOk.
        if (m_nextFolderAnswer < m_folderAnswers.size()) ++m_nextFolderAnswer;
        Write(shown + " -> cancel");
        return FolderChooserResult::Cancel;
    }
    // Refers into the answer list, which therefore must not be replaced while the chooser's
    // callbacks run.
    const FolderChooserAnswer& answer = m_folderAnswers[m_nextFolderAnswer++];
    TreeModel::Node* item = nullptr;
    std::string walked;
    // For the path Main, Inbox: Main is looked up from the null item, then expanded, then Inbox is
    // looked up below it. Expanding comes before the lookup so that a chooser which adds children
    // on demand can do so. The last item is selected without being expanded.
    for (const std::string& text : answer.path) {
        // The user opens each item on the way to see its children.
        if (item) chooser.OnExpanded(tree, item);
        walked += (walked.empty() ? "" : "/") + text;
        item = tree.FindChild(item, text);
        // A text that matches nothing ends the chooser without OnOk; `walked` names the path up to
        // and including the missing item.
        if (!item) {
            Write(shown + " -> cancel, no item " + Bracketed(walked));
            return FolderChooserResult::Cancel;
        }
    }
    if (item) tree.SelectItem(item);
    // With an empty path nothing was selected here, so OnOk gets the selection made in OnOpen, or
    // null if there was none.
    chooser.OnOk(tree.Selected());
    Write(shown + " -> ok " + Bracketed(TreeModel::PathOf(tree.Selected())));
    return FolderChooserResult::Ok;
}

void ScriptedUserInterface::InsertSeparator(MenuHandle menu, int position) {
    Write("menu insert-separator at " + std::to_string(position));
    // The cast from an opaque handle is unchecked: a handle that is not null must have been made
    // from a HostMenu pointer.
    if (menu) static_cast<HostMenu*>(menu)->InsertSeparator(position);
}

MenuHandle ScriptedUserInterface::InsertPopup(MenuHandle menu, int position, const std::string& text) {
    Write("menu insert-popup at " + std::to_string(position) + " " + Bracketed(text));
    // A null menu gives a null submenu, so a caller can go on filling it and still get every line
    // written.
    return menu ? static_cast<HostMenu*>(menu)->InsertPopup(position, text.c_str()) : nullptr;
}

void ScriptedUserInterface::AppendItem(MenuHandle menu, unsigned commandId, const std::string& text) {
    Write("menu append " + Bracketed(text) + " id=" + std::to_string(commandId));
    // Position -1 asks for the end, following the seam's rule that a negative position appends.
    if (menu) static_cast<HostMenu*>(menu)->InsertCommand(-1, commandId, text.c_str());
}

void ScriptedUserInterface::AppendSeparator(MenuHandle menu) {
    Write("menu append-separator");
    if (menu) static_cast<HostMenu*>(menu)->InsertSeparator(-1);
}

int ScriptedUserInterface::RunSettingsSheet(SettingsSheetContext& context, WindowHandle parent) {
    // The runner's result is passed on unchanged, so a runner that returns -1 looks the same as
    // having none.
    return m_sheetRunner ? m_sheetRunner(context, parent) : -1;
}

}  // namespace ui
