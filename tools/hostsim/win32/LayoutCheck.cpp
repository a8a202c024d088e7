/*
 * Walks the child windows of a live dialog, measures their texts with GDI, and turns what does not
 * fit into sentences. LayoutFaults creates one vector of faults and CheckDialog passes it by
 * reference to the checks below it, which append and never stop the walk. CheckDialog recurses
 * into child dialogs and hands a property sheet to CheckSheet, which calls it back for the current
 * page. Positions are compared in screen pixels, texts against client sizes. The dialog must be on
 * screen first: IsWindowVisible is false for children of a hidden parent, so a hidden dialog would
 * yield no faults.
 */
#include "win32/LayoutCheck.h"

#include <commctrl.h>
#include <prsht.h>
#include <usp10.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace watch {

namespace {

// The room a dialog of ours keeps between its edges and its controls, in
// dialog units.
constexpr int kMarginDialogUnits = 4;
// What a check box or radio button takes before its text, and what a push
// button's frame and a list view's cell take around theirs, in pixels.
constexpr int kCheckBoxWidth = 13 + 4;
constexpr int kButtonFrame = 2 * 3;
// Already counts both sides of a cell, 12 px in all, so code that subtracts it twice takes 24 px.
constexpr int kCellPadding = 2 * 6;

// If the call fails the name stays empty, which matches none of the classes CheckDialog compares
// with.
std::string ClassOf(HWND window) {
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::wstring TextOf(HWND window) {
    // One unit is added for the terminator, which GetWindowTextW writes but does not count. For
    // "OK" the buffer holds 3 units, the call returns 2, and the resize drops the rest.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, &text[0], static_cast<int>(text.size()))));
    return text;
}

std::string Narrow(const std::wstring& text) {
    // UTF-8 needs at most three bytes for a UTF-16 unit, so four are ample. The extra one keeps
    // the buffer non-empty for an empty text, where the conversion returns 0 and the result
    // becomes empty.
    std::string out(static_cast<std::size_t>(text.size()) * 4 + 1, '\0');
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &out[0],
                                      static_cast<int>(out.size()), nullptr, nullptr);
    out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    // Line ends become spaces so that a fault quoting this text stays on one line.
    for (char& c : out) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return out;
}

// The text a control draws: "&x" shows "x", "&&" shows "&".
std::wstring WithoutPrefixes(const std::wstring& text) {
    std::wstring shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skips the ampersand and keeps what follows: "A&&B" gives "A&B". An ampersand at the very
        // end has nothing to mark and is kept.
        if (text[i] == L'&' && i + 1 < text.size()) ++i;
        shown.push_back(text[i]);
    }
    return shown;
}

// Builds the label that starts a fault, such as: control 1 (Button "OK"). The text is quoted as
// stored, with its ampersands, so it can be found in the dialog's resources.
std::string Name(HWND control) {
    char id[16];
    std::snprintf(id, sizeof id, "%d", GetDlgCtrlID(control));
    return "control " + std::string(id) + " (" + ClassOf(control) + " \"" + Narrow(TextOf(control)) + "\")";
}

// A device context with the control's own font selected.
class ControlDc {
public:
    explicit ControlDc(HWND control) : m_control(control), m_dc(GetDC(control)) {
        HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
        // WM_GETFONT returns null for a control that was never given a font; the stock GUI font is
        // then used for measuring. The previous object is kept because the destructor has to put
        // it back.
        m_old = SelectObject(m_dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    }
    // The old font goes back before the context is released, and ReleaseDC needs the same window
    // GetDC was given. The control's font is only borrowed, so it is not deleted.
    ~ControlDc() {
        SelectObject(m_dc, m_old);
        ReleaseDC(m_control, m_dc);
    }
    // A copy would release the same device context a second time.
    ControlDc(const ControlDc&) = delete;
    ControlDc& operator=(const ControlDc&) = delete;

    int Width(const std::wstring& text) const {
        SIZE size = {};
        GetTextExtentPoint32W(m_dc, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }
    int LineHeight() const {
        TEXTMETRICW metrics = {};
        GetTextMetricsW(m_dc, &metrics);
        return metrics.tmHeight;
    }
    /// The height the text takes wrapped at `width`, as the system draws it.
    int WrappedHeight(const std::wstring& text, int width) const {
        RECT rect = {0, 0, width, 0};
        // DT_CALCRECT draws nothing and only moves the rectangle's bottom edge to fit the text.
        // DT_NOPREFIX is needed because callers have already resolved the ampersands; those left
        // are meant to be seen.
        DrawTextW(m_dc, text.c_str(), static_cast<int>(text.size()), &rect,
                  DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
        return rect.bottom - rect.top;
    }
    /// How many characters of `text` fit in `width`.
    int Fit(const std::wstring& text, std::size_t from, int width) const {
        // Stays 0 if the call fails. `from` must not exceed the text's length, or the subtraction
        // below would wrap around.
        int fit = 0;
        SIZE size = {};
        GetTextExtentExPointW(m_dc, text.c_str() + from, static_cast<int>(text.size() - from), width, &fit, nullptr,
                              &size);
        return fit;
    }

private:
    HWND m_control;
    HDC m_dc;
    HGDIOBJ m_old;
};

// A place a line may end at: before a space, after one, or after the
// punctuation that ends a Japanese phrase or an English hyphenated part.
bool MayBreakBefore(const std::wstring& text, std::size_t at) {
    // Both ends of the text count as fair places to break. In "re-send", position 3 is allowed
    // because a hyphen precedes it, and position 4 is not.
    if (at == 0 || at >= text.size()) return true;
    static const std::wstring kAfter = L" \u3002\u3001\uFF0C\uFF0E\uFF01\uFF1F\u300D\u300F\uFF09-";
    return text[at] == L' ' || kAfter.find(text[at - 1]) != std::wstring::npos;
}

// Where the system ends each wrapped line of one paragraph: as many
// characters as fit, then back to the last place the script's line-breaking
// rules allow (as DrawText does); the first break that falls inside a word,
// as the text before it, or empty when there is none.
std::wstring BreakInsideAWord(const ControlDc& dc, const std::wstring& paragraph, int width) {
    std::size_t start = 0;
    while (start < paragraph.size()) {
        while (start < paragraph.size() && paragraph[start] == L' ') ++start;
        // Can be 0 when only spaces were left; the fit is then 0 too and the function returns
        // below.
        const std::size_t rest = paragraph.size() - start;
        const std::size_t fit = static_cast<std::size_t>(dc.Fit(paragraph, start, width));
        // The remainder fits on one line, so there is no further break. Past this point `fit` is
        // less than `rest`, which keeps attributes[fit] in range.
        if (fit >= rest) return L"";
        std::vector<SCRIPT_LOGATTR> attributes(rest);
        SCRIPT_ANALYSIS analysis = {};
        ScriptBreak(paragraph.c_str() + start, static_cast<int>(rest), &analysis, attributes.data());
        std::size_t end = 0;
        // A soft break at i means the line may end before character i. If 12 characters of "Check
        // the settings" fit, the walk goes back from 12 to 10, the start of "settings", and the
        // next line begins there. Index 0 is left out because it would make an empty line.
        for (std::size_t i = fit; i > 0; --i) {
            if (attributes[i].fSoftBreak || paragraph[start + i] == L' ') {
                end = i;
                break;
            }
        }
        // At least one character is taken even when none fits; otherwise `start` would not move
        // and the loop would not end.
        if (end == 0) end = fit > 0 ? fit : 1;  // a word wider than the line: cut where it ends
        // The break found above is judged by the stricter rule of MayBreakBefore, so a place the
        // system allows can still be a fault. A 20-letter word in a line with room for 12 returns
        // its first 12 letters.
        if (!MayBreakBefore(paragraph, start + end)) return paragraph.substr(start, end);
        start += end;
    }
    return L"";
}

// Faults of a text wrapped in `width` × `height` pixels.
void CheckWrappedText(HWND control, const std::wstring& text, int width, int height,
                      std::vector<std::string>& faults) {
    if (text.empty()) return;
    const ControlDc dc(control);
    const int needed = dc.WrappedHeight(text, width);
    // Checked apart from the word breaks below, so one text can yield both kinds of fault.
    if (needed > height) {
        faults.push_back(Name(control) + ": its text needs " + std::to_string(needed) + " px of height, it has " +
                         std::to_string(height));
    }
    std::size_t from = 0;
    // Equality is allowed so that a text ending in a line feed gets its last, empty paragraph. The
    // loop still ends, since `from` then becomes one more than the size.
    while (from <= text.size()) {
        std::size_t end = text.find(L'\n', from);
        if (end == std::wstring::npos) end = text.size();
        std::wstring paragraph = text.substr(from, end - from);
        // Control texts separate lines with CR LF; the carriage return left by splitting at the
        // line feed must not be measured.
        if (!paragraph.empty() && paragraph.back() == L'\r') paragraph.pop_back();
        const std::wstring broken = BreakInsideAWord(dc, paragraph, width);
        if (!broken.empty()) faults.push_back(Name(control) + ": a line breaks inside a word after \"" + Narrow(broken) + "\"");
        from = end + 1;
    }
}

void CheckOneLine(HWND control, const std::wstring& text, int width, int height, std::vector<std::string>& faults) {
    if (text.empty()) return;
    const ControlDc dc(control);
    // Either dimension is enough for a fault, and the message gives both. A text exactly as large
    // as its space passes.
    if (dc.Width(text) > width || dc.LineHeight() > height) {
        faults.push_back(Name(control) + ": its text needs " + std::to_string(dc.Width(text)) + " x " +
                         std::to_string(dc.LineHeight()) + " px, it has " + std::to_string(width) + " x " +
                         std::to_string(height));
    }
}

void CheckButton(HWND control, int width, int height, std::vector<std::string>& faults) {
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    // The marker ampersands are not drawn, so they must go before measuring or the text would seem
    // too wide.
    const std::wstring text = WithoutPrefixes(TextOf(control));
    const bool multiline = (style & BS_MULTILINE) != 0;
    switch (style & BS_TYPEMASK) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
            // A button 75 px wide leaves 69 px for its text once the frame is taken off.
            if (multiline) return CheckWrappedText(control, text, width - kButtonFrame, height, faults);
            return CheckOneLine(control, text, width - kButtonFrame, height - 2, faults);
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
        case BS_3STATE:
        case BS_AUTO3STATE:
            if (multiline) return CheckWrappedText(control, text, width - kCheckBoxWidth, height, faults);
            return CheckOneLine(control, text, width - kCheckBoxWidth, height, faults);
        case BS_GROUPBOX:
            // A group box's caption sits in its top border, so 24 px of the width are held back.
            return CheckOneLine(control, text, width - 2 * kCellPadding, height, faults);
        default:
            // Other types, such as owner-drawn buttons, get no text check, only the position check
            // in CheckDialog.
            return;
    }
}

void CheckStatic(HWND control, int width, int height, std::vector<std::string>& faults) {
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    std::wstring text = TextOf(control);
    // With SS_NOPREFIX the control draws ampersands literally, so they must stay in the measured
    // text.
    if (!(style & SS_NOPREFIX)) text = WithoutPrefixes(text);
    switch (style & SS_TYPEMASK) {
        case SS_LEFT:
        case SS_CENTER:
        case SS_RIGHT:
            return CheckWrappedText(control, text, width, height, faults);
        case SS_LEFTNOWORDWRAP:
        case SS_SIMPLE:
            return CheckOneLine(control, text, width, height, faults);
        default:
            // Icons, bitmaps, frames and the like have no text to fit.
            return;
    }
}

// A report list view's columns at their widths: each heading (with its
// sort mark) and each shown row's text fits its column.
void CheckListView(HWND list, std::vector<std::string>& faults) {
    // The other views have no columns to measure.
    if ((GetWindowLongW(list, GWL_STYLE) & LVS_TYPEMASK) != LVS_REPORT) return;
    HWND header = ListView_GetHeader(list);
    const int columns = header ? Header_GetItemCount(header) : 0;
    const bool icons = ListView_GetImageList(list, LVSIL_SMALL) != nullptr;
    const int first = ListView_GetTopIndex(list);
    // Limits the check to rows in view. With 50 items, the top one at 5 and 10 per page, rows 5 to
    // 14 are read; with 3 items, rows 0 to 2.
    const int last = std::min(ListView_GetItemCount(list), first + ListView_GetCountPerPage(list));
    const ControlDc dc(list);
    for (int column = 0; column < columns; ++column) {
        const int width = ListView_GetColumnWidth(list, column);
        wchar_t heading[128] = L"";
        HDITEMW item = {};
        item.mask = HDI_TEXT | HDI_FORMAT | HDI_BITMAP;
        item.pszText = heading;
        item.cchTextMax = 128;
        SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
        int needed = dc.Width(heading) + kCellPadding;
        // The flag and the handle must both be present. A 50 px heading with an 8 px sort mark
        // needs 50 + 12 + 8 + 12 = 82 px. The bitmap is only asked for its size and stays the
        // header's.
        if ((item.fmt & HDF_BITMAP) && item.hbm) {
            BITMAP bitmap = {};
            GetObjectW(item.hbm, sizeof bitmap, &bitmap);
            needed += bitmap.bmWidth + kCellPadding;
        }
        const std::string name = "column " + std::to_string(column) + " (\"" + Narrow(heading) + "\") of " + Name(list);
        if (needed > width) {
            faults.push_back(name + ": its heading needs " + std::to_string(needed) + " px, it has " +
                             std::to_string(width));
        }
        for (int row = first; row < last; ++row) {
            wchar_t text[512] = L"";
            LVITEMW cell = {};
            cell.iSubItem = column;
            cell.pszText = text;
            cell.cchTextMax = 512;
            SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
            // Small icons stand in the first column only, taking 16 px and a gap of 2. A 60 px
            // text there needs 60 + 12 + 18 = 90 px.
            const int rowNeeded = dc.Width(text) + kCellPadding + (column == 0 && icons ? 16 + 2 : 0);
            if (rowNeeded > width) {
                faults.push_back(name + ": row " + std::to_string(row) + " (\"" + Narrow(text) + "\") needs " +
                                 std::to_string(rowNeeded) + " px, it has " + std::to_string(width));
                // One row is enough to show that the column is too narrow; more would repeat the
                // same fault.
                break;
            }
        }
    }
}

RECT ClientOnScreen(HWND window) {
    RECT client = {};
    GetClientRect(window, &client);
    // A RECT is passed as its two corner points. A null target means the screen, which makes the
    // result comparable with GetWindowRect in CheckInside.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

void CheckInside(HWND control, const RECT& bounds, const char* what, std::vector<std::string>& faults) {
    RECT rect = {};
    GetWindowRect(control, &rect);
    // Each difference is positive when the control sticks out on that side. With bounds starting
    // at 104 and a control at 100, the left edge is past by 4 px. Touching the edge gives 0 and
    // passes, and one control can yield up to four faults.
    const struct {
        const char* edge;
        long by;
    } edges[] = {{"left", bounds.left - rect.left}, {"top", bounds.top - rect.top},
                 {"right", rect.right - bounds.right}, {"bottom", rect.bottom - bounds.bottom}};
    for (const auto& edge : edges) {
        if (edge.by > 0) {
            faults.push_back(Name(control) + " reaches past the " + edge.edge + " " + what + " by " +
                             std::to_string(edge.by) + " px");
        }
    }
}

// Declared early because CheckSheet and CheckDialog call each other.
void CheckDialog(HWND dialog, std::vector<std::string>& faults);

// A property sheet: its own controls in its client area, the current page in
// the tab control's page area, and the page as a dialog of its own.
void CheckSheet(HWND sheet, HWND tabs, std::vector<std::string>& faults) {
    const RECT client = ClientOnScreen(sheet);
    RECT pageArea = {};
    GetWindowRect(tabs, &pageArea);
    // FALSE turns the tab control's window rectangle into the area below its tabs. The input is in
    // screen coordinates, so the result is too.
    TabCtrl_AdjustRect(tabs, FALSE, &pageArea);
    HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    for (HWND child = GetWindow(sheet, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // Pages visited earlier stay as hidden children of the sheet and are passed over here.
        if (!IsWindowVisible(child)) continue;
        if (child == page) {
            CheckInside(child, pageArea, "edge of the sheet's page area", faults);
            CheckDialog(child, faults);
        } else {
            // The sheet's own controls get this position check alone, with no margin and no text
            // check.
            CheckInside(child, client, "edge of its dialog's client area", faults);
        }
    }
}

void CheckDialog(HWND dialog, std::vector<std::string>& faults) {
    // The reply doubles as the test for a property sheet: any non-null handle sends the window to
    // CheckSheet.
    HWND tabs = reinterpret_cast<HWND>(SendMessageW(dialog, PSM_GETTABCONTROL, 0, 0));
    if (tabs) return CheckSheet(dialog, tabs, faults);
    RECT margin = {0, 0, kMarginDialogUnits, kMarginDialogUnits};
    // Converts dialog units by the dialog's own font, so the margin grows with it. With base units
    // of 8 by 16, 4 units become 8 px across and 8 px down.
    MapDialogRect(dialog, &margin);
    RECT bounds = ClientOnScreen(dialog);
    // Negative amounts shrink the rectangle by the margin on all four sides.
    InflateRect(&bounds, -margin.right, -margin.bottom);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) continue;
        CheckInside(child, bounds, "margin of its dialog", faults);
        RECT rect = {};
        // A client rectangle starts at 0, 0, so its right and bottom are the width and height
        // passed on below.
        GetClientRect(child, &rect);
        // The comparison is exact, and a class not listed gets the position check only.
        const std::string kind = ClassOf(child);
        if (kind == "Button") CheckButton(child, rect.right, rect.bottom, faults);
        else if (kind == "Static") CheckStatic(child, rect.right, rect.bottom, faults);
        else if (kind == "SysListView32") CheckListView(child, faults);
        else if (kind == "#32770") CheckDialog(child, faults);
    }
}

}  // namespace

std::vector<std::string> LayoutFaults(HWND dialog) {
    std::vector<std::string> faults;
    CheckDialog(dialog, faults);
    return faults;
}

std::string LayoutSummary(HWND dialog) {
    std::string summary;
    for (const std::string& fault : LayoutFaults(dialog)) summary += (summary.empty() ? "" : "; ") + fault;
    if (summary.empty()) return "ok";
    // In the process's own code page, as the rest of a watcher line.
    std::wstring wide(summary.size(), L'\0');
    // UTF-8 never has fewer bytes than the same text has UTF-16 units, so the buffer is large
    // enough. The early return for "ok" ensures that it is not empty.
    wide.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, summary.c_str(), static_cast<int>(summary.size()),
                                                             &wide[0], static_cast<int>(wide.size()))));
    std::string ansi(wide.size() * 2 + 1, '\0');
    // Characters that the code page lacks come out as its substitute character, so quoted texts
    // can differ from those LayoutFaults returns.
    ansi.resize(static_cast<std::size_t>(WideCharToMultiByte(CP_ACP, 0, wide.c_str(), static_cast<int>(wide.size()),
                                                             &ansi[0], static_cast<int>(ansi.size()), nullptr, nullptr)));
    return ansi;
}

}  // namespace watch
