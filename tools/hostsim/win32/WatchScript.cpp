// The window watcher of hostsim: a thread that follows a script, one window
// a line, in the order the plug-in shows them:
//
//   box ok|cancel|yes|no|close [shot] a message box: print it (with "shot",
//                                     take the screenshot "hostsim-message-box"
//                                     first), press the button (or its close box)
//   report ok|notspam|addsender       the one-message test's report: print its
//                                     caption, owner, visible buttons, the edit
//                                     box's read-only, multi-line and scroll
//                                     styles, its layout check
//                                     (win32/LayoutCheck.h) and its whole text,
//                                     take the screenshot
//                                     "hostsim-verdict-report", press OK, "Not
//                                     spam" or "add the sender to the white list"
//   menu                              the context menu, shown by the `menu` verb:
//                                     open the plug-in's submenu (the menu's last
//                                     item), take the screenshot "hostsim-context-menu"
//                                     (see WindowWatcher.h), and dismiss it
//   progress cancel|close|none        the progress dialog: print it, press cancel
//                                     (or its close box, or nothing), then
//                                     follow it until it closes and print the
//                                     last text and cancel button's state seen
//                                     (sampled: a short phase can be missed)
//   sheet ok|cancel [pages]           the settings sheet: print its caption, tabs
//                                     and owner (with "pages", also show each page
//                                     in turn, print its tab's text, the layout
//                                     check of the sheet with the page, the texts
//                                     of its labels and buttons, and take the
//                                     screenshot "hostsim-sheet-page-N"), press OK
//                                     or Cancel, and wait until it closes
//
// Lines starting with "#" and empty lines are skipped. Each window is waited
// for at most kScriptWaitMs; a window that does not come is reported as
// "window: missing LINE" and the rest of the script still runs.

#include "HostState.h"
#include "HostWindow.h"
#include "win32/LayoutCheck.h"
#include "win32/WindowWatcher.h"

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace hostsim {

namespace {

constexpr DWORD kScriptWaitMs = 30000;
constexpr int kProgressBarId = 1501;
constexpr int kProgressTextId = 1502;
constexpr int kReportTextId = 1901;
constexpr int kReportCopyId = 1902;
constexpr int kReportNotSpamId = 1903;
constexpr int kReportAddSenderId = 1904;

std::thread g_watcher;
std::atomic<bool> g_stop{false};
// The host's main window, made before the watcher starts.
HWND HostMainWindow() { return static_cast<HWND>(Host().mainWindow); }

void Report(const std::string& line) {
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    std::printf("window: %s\n", line.c_str());
    std::fflush(stdout);
}

// Control texts may hold line ends; the report keeps one line per window.
std::string OneLine(std::string text) {
    std::string out;
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::string IconName(HICON icon) {
    const struct {
        LPCTSTR id;
        const char* name;
    } icons[] = {{IDI_INFORMATION, "information"}, {IDI_WARNING, "warning"}, {IDI_ERROR, "error"},
                 {IDI_QUESTION, "question"}};
    for (const auto& known : icons) {
        if (icon == LoadIcon(nullptr, known.id)) return known.name;
    }
    return icon ? "other" : "none";
}

std::string ButtonName(int id) {
    switch (id) {
        case IDOK: return "ok";
        case IDCANCEL: return "cancel";
        case IDYES: return "yes";
        case IDNO: return "no";
        case kReportCopyId: return "copy";
        case kReportNotSpamId: return "notspam";
        case kReportAddSenderId: return "addsender";
        default: return std::to_string(id);
    }
}

int ButtonId(const std::string& name) {
    if (name == "ok") return IDOK;
    if (name == "cancel") return IDCANCEL;
    if (name == "yes") return IDYES;
    if (name == "no") return IDNO;
    return 0;
}

std::atomic<bool> g_menuExpected{false};

// Opens the submenu by keys as a user would: up to the last item, then right.
void FollowMenu() {
    HWND main = HostMainWindow();
    if (!watch::WaitUntil("the context menu", [] { return g_stop.load() || watch::VisibleMenus() >= 1; }, kScriptWaitMs) || g_stop.load()) {
        Report("missing menu");
        return;
    }
    for (WPARAM key : {VK_UP, VK_RIGHT}) PostMessageA(main, WM_KEYDOWN, key, 0);
    const bool opened = watch::WaitUntil("the submenu", [] { return watch::VisibleMenus() >= 2; });
    const bool screenshot = opened && watch::TakeScreenshot("hostsim-context-menu");
    Report(std::string("menu submenu=") + (opened ? "open" : "closed") + " screenshot=" + (screenshot ? "taken" : "none"));
    SendMessageA(main, WM_CANCELMODE, 0, 0);
}

bool IsProgressDialog(HWND dialog) { return GetDlgItem(dialog, kProgressBarId) != nullptr; }

bool IsReport(HWND dialog) { return GetDlgItem(dialog, kReportTextId) != nullptr; }

// The whole text of a control, however long.
std::string LongWindowText(HWND window) {
    const LRESULT length = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0) return {};
    std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessageA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    return text.data();
}

bool IsPropertySheet(HWND dialog) { return SendMessageA(dialog, PSM_GETTABCONTROL, 0, 0) != 0; }

/// The kind of a script line a dialog answers to: "progress", "report", "sheet" or "box".
std::string KindOf(HWND dialog) {
    if (IsProgressDialog(dialog)) return "progress";
    if (IsReport(dialog)) return "report";
    return IsPropertySheet(dialog) ? "sheet" : "box";
}

// Waits for a dialog of the kind asked for that has not been handled yet.
HWND WaitForNew(const std::string& kind, const std::set<HWND>& handled) {
    HWND found = nullptr;
    watch::WaitUntil("a new window of the kind the script names",
        [&] {
            if (g_stop.load()) return true;
            for (HWND dialog : watch::OwnDialogs()) {
                if (!handled.count(dialog) && KindOf(dialog) == kind) found = dialog;
            }
            return found != nullptr;
        },
        kScriptWaitMs);
    return found;
}

void AnswerBox(HWND box, const std::string& answer, bool shot) {
    const watch::MessageBoxInfo info = watch::ReadMessageBox(box);
    std::string buttons;
    for (const watch::ButtonInfo& button : info.buttons) buttons += (buttons.empty() ? "" : ",") + ButtonName(button.id);
    std::string screenshot;
    if (shot) {
        // The host steps aside for the picture, as for the report.
        ShowWindow(HostMainWindow(), SW_HIDE);
        screenshot = watch::TakeScreenshot("hostsim-message-box") ? " screenshot=taken" : " screenshot=none";
        ShowWindow(HostMainWindow(), SW_SHOW);
    }
    Report("box caption=[" + info.caption + "] icon=" + IconName(info.icon) + " buttons=" + buttons +
           " owner=" + (info.owner == HostMainWindow() ? "main" : info.owner ? "other" : "none") + screenshot +
           " text=[" + OneLine(info.text) + "] -> " + answer);
    if (answer == "close") {
        watch::PressCloseBox(box);
    } else {
        watch::PressButton(box, ButtonId(answer));
    }
    watch::WaitUntil("the message box to close", [&] { return !IsWindow(box) || !IsWindowVisible(box); }, kScriptWaitMs);
}

void AnswerReport(HWND report, const std::string& action) {
    HWND edit = GetDlgItem(report, kReportTextId);
    const LONG style = GetWindowLongA(edit, GWL_STYLE);
    auto yesNo = [&](LONG bits) { return (style & bits) == bits ? "yes" : "no"; };
    std::string buttons;
    for (HWND child = GetWindow(report, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char className[32] = "";
        GetClassNameA(child, className, sizeof className);
        if (lstrcmpiA(className, "Button") == 0 && IsWindowVisible(child)) {
            const int id = GetDlgCtrlID(child);
            buttons += (buttons.empty() ? "" : ",") + ButtonName(id);
        }
    }
    const HWND owner = GetWindow(report, GW_OWNER);
    // Without a window manager Wine keeps the host's X window above the
    // dialog's, so the host steps aside for the picture.
    ShowWindow(HostMainWindow(), SW_HIDE);
    const bool screenshot = watch::TakeScreenshot("hostsim-verdict-report");
    ShowWindow(HostMainWindow(), SW_SHOW);
    Report("report caption=[" + watch::WindowText(report) + "] buttons=" + buttons +
           " owner=" + (owner == HostMainWindow() ? "main" : owner ? "other" : "none") +
           " readonly=" + yesNo(ES_READONLY) + " multiline=" + yesNo(ES_MULTILINE) +
           " vscroll=" + yesNo(WS_VSCROLL) + " screenshot=" + (screenshot ? "taken" : "none") +
           " layout=[" + watch::LayoutSummary(report) + "] text=[" + OneLine(LongWindowText(edit)) + "] -> " + action);
    watch::PressButton(report, action == "notspam" ? kReportNotSpamId : action == "addsender" ? kReportAddSenderId : IDOK);
    watch::WaitUntil("the report to close", [&] { return !IsWindow(report) || !IsWindowVisible(report); }, kScriptWaitMs);
}

void FollowProgress(HWND dialog, const std::string& action) {
    const std::string text = watch::WindowText(GetDlgItem(dialog, kProgressTextId));
    const bool hostEnabled = IsWindowEnabled(HostMainWindow()) != FALSE;
    Report("progress caption=[" + watch::WindowText(dialog) + "] text=[" + text + "] host=" +
           (hostEnabled ? "enabled" : "disabled") + " -> " + action);
    if (action == "cancel") watch::PressButton(dialog, IDCANCEL);
    if (action == "close") watch::PressCloseBox(dialog);
    std::string last = text;
    bool cancelEnabled = true;
    watch::WaitUntil("the progress dialog to close",
        [&] {
            if (!IsWindow(dialog) || !IsWindowVisible(dialog)) return true;
            const std::string now = watch::WindowText(GetDlgItem(dialog, kProgressTextId));
            if (!now.empty()) last = now;
            cancelEnabled = IsWindowEnabled(GetDlgItem(dialog, IDCANCEL)) != FALSE;
            return false;
        },
        kScriptWaitMs);
    Report("progress ended text=[" + last + "] cancel=" + (cancelEnabled ? "enabled" : "disabled"));
}

// The texts a person reads on a page: its labels, group boxes, buttons and
// boxes in tab order, joined by "|"; edit fields hold values, not labels.
std::string PageTexts(HWND page) {
    std::string texts;
    for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char className[32] = "";
        GetClassNameA(child, className, sizeof className);
        if (lstrcmpiA(className, "Static") != 0 && lstrcmpiA(className, "Button") != 0) continue;
        const std::string text = watch::WindowText(child);
        if (!text.empty()) texts += (texts.empty() ? "" : "|") + OneLine(text);
    }
    return texts;
}

void ReportPages(HWND sheet, HWND tabs) {
    const int count = static_cast<int>(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        SendMessageA(sheet, PSM_SETCURSEL, index, 0);
        HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        char title[128] = "";
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = title;
        item.cchTextMax = sizeof title;
        SendMessageA(tabs, TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&item));
        const std::string name = "hostsim-sheet-page-" + std::to_string(index + 1);
        const bool screenshot = watch::TakeScreenshot(name);
        Report("page " + std::to_string(index + 1) + " title=[" + title + "] screenshot=" +
               (screenshot ? "taken" : "none") + " layout=[" + watch::LayoutSummary(sheet) + "] texts=[" +
               (page ? PageTexts(page) : "") + "]");
    }
}

void AnswerSheet(HWND sheet, const std::string& answer, bool pages) {
    HWND tabs = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
    const HWND owner = GetWindow(sheet, GW_OWNER);
    Report("sheet caption=[" + watch::WindowText(sheet) + "] tabs=" +
           std::to_string(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0)) +
           " owner=" + (owner == HostMainWindow() ? "main" : owner ? "other" : "none") + " -> " + answer);
    if (pages) ReportPages(sheet, tabs);
    PostMessageA(sheet, PSM_PRESSBUTTON, answer == "ok" ? PSBTN_OK : PSBTN_CANCEL, 0);
    watch::WaitUntil("the settings sheet to close", [&] { return !IsWindow(sheet) || !IsWindowVisible(sheet); }, kScriptWaitMs);
}

void Run(std::vector<std::string> lines) {
    std::set<HWND> handled;
    for (const std::string& line : lines) {
        std::istringstream words(line);
        std::string kind, action, option;
        words >> kind >> action >> option;
        if (kind == "menu") {
            FollowMenu();
            continue;
        }
        HWND dialog = g_stop.load() ? nullptr : WaitForNew(kind, handled);
        if (!dialog) {
            Report("missing " + line);
            continue;
        }
        handled.insert(dialog);
        if (kind == "progress") {
            FollowProgress(dialog, action);
        } else if (kind == "sheet") {
            AnswerSheet(dialog, action, option == "pages");
        } else if (kind == "report") {
            AnswerReport(dialog, action);
        } else {
            AnswerBox(dialog, action, option == "shot");
        }
    }
}

}  // namespace

bool WatcherShowsMenu() { return g_menuExpected.load(); }

bool StartWindowWatcher(const std::string& scriptPath, std::string& error) {
    std::ifstream script(scriptPath);
    if (!script) {
        error = "cannot read " + scriptPath;
        return false;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(script, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string kind, action, option;
        words >> kind >> action >> option;
        if (kind == "menu") g_menuExpected.store(true);
        const bool known = (kind == "menu" && action.empty()) ||
                           (kind == "box" && (ButtonId(action) || action == "close") &&
                            (option.empty() || option == "shot")) ||
                           (kind == "report" && (action == "ok" || action == "notspam" || action == "addsender")) ||
                           (kind == "progress" && (action == "cancel" || action == "close" || action == "none")) ||
                           (kind == "sheet" && (action == "ok" || action == "cancel") &&
                            (option.empty() || option == "pages"));
        if (!known) {
            error = scriptPath + ": not a window line: " + line;
            return false;
        }
        lines.push_back(line);
    }
    g_stop.store(false);
    g_watcher = std::thread(Run, std::move(lines));
    return true;
}

void StopWindowWatcher() {
    if (!g_watcher.joinable()) return;
    g_stop.store(true);
    g_watcher.join();
}

}  // namespace hostsim
