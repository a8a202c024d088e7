// The NG and OK word pages' window, one implementation for both: moves values
// between the controls and the core, and answers the list view's requests for
// the rows it draws.

#include "settings/win32/SettingsPages.h"

#include "platform/Clock.h"
#include "resources/ResourceIds.h"
#include "settings/WordListPage.h"
#include "settings/win32/ListPageControls.h"
#include "settings/win32/PageControls.h"

#include <commctrl.h>

namespace {

using list_page_controls::PageWindow;
using page_controls::Checked;
using page_controls::SetChecked;

constexpr int kFieldLimit = 512;
constexpr int kFieldBytes = 1535;

PageWindow WindowOf(HWND page, const CChkWordListDialogProc& proc) {
    return PageWindow(page, proc.Values().listView);
}

WordFields ReadFields(HWND page, const WordListPageValues& values) {
    WordFields fields;
    fields.targetBoth = Checked(page, values.targetBoth);
    fields.targetSubject = Checked(page, values.targetSubject);
    fields.targetSender = Checked(page, values.targetSender);
    fields.word = list_page_controls::BoundedText(page, values.wordField, kFieldBytes);
    fields.isRegex = Checked(page, values.regexBox);
    fields.isCaseSensitive = Checked(page, values.matchCaseBox);
    return fields;
}

template <typename Proc>
void Init(HWND page, SettingsPageState& state) {
    Proc proc(state);
    const WordListPageValues& values = proc.Values();
    SetChecked(page, values.useListBox, proc.ListUsed());
    std::vector<std::string> headings;
    std::vector<int> widths;
    for (int column = 0; column < CChkWordListDialogProc::kColumns; ++column) {
        headings.push_back(proc.Heading(column));
        widths.push_back(proc.ColumnWidth(column));
    }
    list_page_controls::SetUpListView(page, values.listView, headings, widths);
    CheckRadioButton(page, values.targetBoth, values.targetSender, values.targetBoth);
    SendDlgItemMessageA(page, values.wordField, EM_LIMITTEXT, kFieldLimit, 0);
    SendDlgItemMessageA(page, values.testTextField, EM_LIMITTEXT, kFieldLimit, 0);
    PageWindow window = WindowOf(page, proc);
    proc.Open(window);
}

template <typename Proc>
void Command(HWND page, SettingsPageState& state, int controlId) {
    Proc proc(state);
    const WordListPageValues& values = proc.Values();
    PageWindow window = WindowOf(page, proc);
    if (controlId == values.useListBox) {
        proc.UseListChanged(Checked(page, values.useListBox));
    } else if (controlId == values.testButton) {
        proc.Test(window, ReadFields(page, values),
                  list_page_controls::BoundedText(page, values.testTextField, kFieldBytes));
    } else if (controlId == values.addButton) {
        proc.Add(window, ReadFields(page, values));
    } else if (controlId == values.updateButton) {
        proc.Update(window, ReadFields(page, values));
    } else if (controlId == values.deleteButton) {
        proc.Delete(window, false);
    } else if (controlId == values.importButton) {
        proc.Import(window);
    } else if (controlId == values.exportButton) {
        proc.Export(window, platform::GetLocalTimeNow());
    }
}

template <typename Proc>
void Leave(HWND page, SettingsPageState& state) {
    Proc proc(state);
    const std::vector<int> widths =
        list_page_controls::ColumnWidths(page, proc.Values().listView, CChkWordListDialogProc::kColumns);
    proc.Leave({widths[0], widths[1], widths[2], widths[3]});
}

template <typename Proc>
bool Apply(HWND page, SettingsPageState& state) {
    Leave<Proc>(page, state);
    return true;
}

template <typename Proc>
bool Notify(HWND page, SettingsPageState& state, NMHDR& header) {
    Proc proc(state);
    const WordListPageValues& values = proc.Values();
    if (header.idFrom != static_cast<UINT_PTR>(values.listView)) return false;
    PageWindow window = WindowOf(page, proc);
    switch (header.code) {
        case LVN_GETDISPINFOA: {
            LVITEMA& item = reinterpret_cast<NMLVDISPINFOA&>(header).item;
            if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
                lstrcpynA(item.pszText, proc.CellText(item.iItem, item.iSubItem).text.c_str(), item.cchTextMax);
            }
            return true;
        }
        case LVN_COLUMNCLICK:
            proc.ColumnClick(window, reinterpret_cast<NMLISTVIEW&>(header).iSubItem);
            return true;
        case LVN_ITEMCHANGED:
            proc.SelectionChanged(window);
            return true;
        case LVN_KEYDOWN:
            if (reinterpret_cast<NMLVKEYDOWN&>(header).wVKey == VK_DELETE) proc.Delete(window, true);
            return true;
        case NM_DBLCLK:
            if (const auto entry = proc.DoubleClick(window)) {
                for (int button : {values.targetBoth, values.targetSubject, values.targetSender}) {
                    SetChecked(page, button, button == proc.TargetButton(entry->target));
                }
                page_controls::SetText(page, values.wordField, entry->text);
                SetChecked(page, values.regexBox, entry->isRegex);
                SetChecked(page, values.matchCaseBox, entry->isCaseSensitive);
            }
            return true;
        default:
            return false;
    }
}

template <typename Proc>
constexpr SettingsPageHandlers Handlers(int templateId, SettingsPageState SettingsSheetContext::*state) {
    return {templateId, state, Init<Proc>, Command<Proc>, Apply<Proc>, Leave<Proc>, Notify<Proc>};
}

}  // namespace

const SettingsPageHandlers kNgWordPage =
    Handlers<CNgWordListDialogProc>(IDD_NG_WORD_PAGE, &SettingsSheetContext::ngWordPage);
const SettingsPageHandlers kOkWordPage =
    Handlers<COkWordListDialogProc>(IDD_OK_WORD_PAGE, &SettingsSheetContext::okWordPage);
