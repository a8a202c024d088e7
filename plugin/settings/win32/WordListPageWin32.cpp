// The NG and OK word pages' window, one implementation for both: moves values
// between the controls and the core, and answers the list view's requests for
// the rows it draws.

#include "settings/win32/SettingsSheetWin32.h"

#include "platform/Clock.h"
#include "resources/ResourceIds.h"
#include "settings/WordListPage.h"
#include "settings/win32/ListPageControls.h"
#include "ui/win32/Controls.h"

#include <commctrl.h>

#include <memory>
#include <utility>

namespace {

using list_page_controls::PageWindow;
using ui::controls::Checked;
using ui::controls::SetChecked;

// Runs two pages that differ only in their control ids and their logic object. A WordPageControls
// table supplies the ids, and a CChkWordListDialogProc, chosen by the Make functions at the end,
// does the work. Open sets up the list view and hands the window to the logic; clicks then collect
// the entry fields into a WordFields and call the matching operation, while list notifications go
// through OnListViewNotify. The list operations act when clicked, and OnApply and OnReset both
// just hand the column widths to Leave.
constexpr int kFieldLimit = 512;
constexpr int kFieldBytes = 1535;

/// The controls of one word page.
struct WordPageControls {
    // The tables below fill these members by position, and all are plain ints, so a swapped pair
    // would compile and quietly address the wrong control. Keep the order here and in both tables
    // the same.
    int templateId;
    int listView;
    int useList;
    int targetBoth, targetSubject, targetSender;
    int word, regex, matchCase;
    int testText, test;
    int add, update, remove, import, exportList;

    // Maps a role to this page's id, so the shared logic can name a control without knowing which
    // page it is on: KeyField gives IDC_NG_WORD with one table and IDC_OK_WORD with the other.
    int IdOf(ListControl control) const {
        switch (control) {
            case ListControl::KeyField: return word;
            case ListControl::TargetBoth: return targetBoth;
            case ListControl::TargetSubject: return targetSubject;
            case ListControl::TargetSender: return targetSender;
            case ListControl::RegexBox: return regex;
            case ListControl::MatchCaseBox: return matchCase;
            case ListControl::UseListBox: return useList;
            case ListControl::TestField: return testText;
            case ListControl::TestButton: return test;
            case ListControl::Add: return add;
            case ListControl::Update: return update;
            case ListControl::Delete: return remove;
            case ListControl::Import: return import;
            case ListControl::Export: return exportList;
            default: return 0;
        }
    }
};

constexpr WordPageControls kNgControls = {
    IDD_NG_WORD_PAGE, IDC_NG_LIST_VIEW, IDC_NG_USE_LIST, IDC_NG_TARGET_BOTH, IDC_NG_TARGET_SUBJECT,
    IDC_NG_TARGET_SENDER, IDC_NG_WORD, IDC_NG_REGEX, IDC_NG_MATCH_CASE, IDC_NG_TEST_TEXT, IDC_NG_TEST,
    IDC_NG_ADD, IDC_NG_UPDATE, IDC_NG_DELETE, IDC_NG_IMPORT, IDC_NG_EXPORT,
};

constexpr WordPageControls kOkControls = {
    IDD_OK_WORD_PAGE, IDC_OK_LIST_VIEW, IDC_OK_USE_LIST, IDC_OK_TARGET_BOTH, IDC_OK_TARGET_SUBJECT,
    IDC_OK_TARGET_SENDER, IDC_OK_WORD, IDC_OK_REGEX, IDC_OK_MATCH_CASE, IDC_OK_TEST_TEXT, IDC_OK_TEST,
    IDC_OK_ADD, IDC_OK_UPDATE, IDC_OK_DELETE, IDC_OK_IMPORT, IDC_OK_EXPORT,
};

/// A word page's window: its controls and its logic, made with the page.
class WordListPage : public SettingsPage {
public:
    WordListPage(SettingsPageState& state, const WordPageControls& controls,
                 std::unique_ptr<CChkWordListDialogProc> proc)
        : SettingsPage(controls.templateId, state), m_controls(controls), m_proc(std::move(proc)) {}

private:
    PageWindow Page() const {
        // The lambda refers to the id table itself, not to this page; the tables are constants
        // that last as long as the program.
        return PageWindow(Window(), m_controls.listView,
                          [&controls = m_controls](ListControl control) { return controls.IdOf(control); });
    }

    // Gathers the entry as it stands in the fields, for Test, Add and Update alike. The three
    // target buttons are passed on as separate flags, with no choice made between them here.
    WordFields ReadFields() const {
        HWND page = Window();
        WordFields fields;
        fields.targetBoth = Checked(page, m_controls.targetBoth);
        fields.targetSubject = Checked(page, m_controls.targetSubject);
        fields.targetSender = Checked(page, m_controls.targetSender);
        fields.word = list_page_controls::BoundedText(page, m_controls.word, kFieldBytes);
        fields.isRegex = Checked(page, m_controls.regex);
        fields.isCaseSensitive = Checked(page, m_controls.matchCase);
        return fields;
    }

    void Open() override {
        HWND page = Window();
        SetChecked(page, m_controls.useList, m_proc->ListUsed());
        std::vector<std::string> headings;
        std::vector<int> widths;
        for (int column = 0; column < CChkWordListDialogProc::kColumns; ++column) {
            headings.push_back(m_proc->Heading(column));
            widths.push_back(m_proc->ColumnWidth(column));
        }
        list_page_controls::SetUpListView(page, m_controls.listView, headings, widths);
        // Starts with the "both" target chosen. The call clears every button in the id range, so
        // the subject button's id must lie between the other two.
        CheckRadioButton(page, m_controls.targetBoth, m_controls.targetSender, m_controls.targetBoth);
        SendDlgItemMessageA(page, m_controls.word, EM_LIMITTEXT, kFieldLimit, 0);
        SendDlgItemMessageA(page, m_controls.testText, EM_LIMITTEXT, kFieldLimit, 0);
        PageWindow window = Page();
        m_proc->Open(window);
    }

    void OnClick(int id) override {
        HWND page = Window();
        CChkWordListDialogProc& proc = *m_proc;
        PageWindow window = Page();
        // A chain of tests and not a switch, because the ids are members known only at run time
        // and cannot be case labels.
        if (id == m_controls.useList) {
            // Passed to the logic at the click itself; OnApply does not read this box again.
            proc.UseListChanged(Checked(page, m_controls.useList));
        } else if (id == m_controls.test) {
            proc.Test(window, ReadFields(), list_page_controls::BoundedText(page, m_controls.testText, kFieldBytes));
        } else if (id == m_controls.add) {
            proc.Add(window, ReadFields());
        } else if (id == m_controls.update) {
            proc.Update(window, ReadFields());
        } else if (id == m_controls.remove) {
            proc.Delete(window, false);
        } else if (id == m_controls.import) {
            proc.Import(window);
        } else if (id == m_controls.exportList) {
            proc.Export(window, platform::GetLocalTimeNow());
        }
    }

    bool OnApply() override {
        OnReset();
        return true;
    }

    // Whatever closes the sheet, the sort state and the widths are kept.
    void OnReset() override {
        const std::vector<int> widths =
            list_page_controls::ColumnWidths(Window(), m_controls.listView, CChkWordListDialogProc::kColumns);
        // Four widths are picked by index, one more than on the white list page, so this line must
        // follow any change of kColumns.
        m_proc->Leave({widths[0], widths[1], widths[2], widths[3]});
    }

    bool OnPageNotify(NMHDR& header) override {
        // The notification carries its id as an unsigned pointer-sized value, hence the cast for
        // the comparison.
        if (header.idFrom != static_cast<UINT_PTR>(m_controls.listView)) return false;
        PageWindow window = Page();
        return list_page_controls::OnListViewNotify(*m_proc, window, header, [this](const WordEntry& entry) {
            HWND page = Window();
            // Goes from the entry's target to a role and from the role to an id: TargetSubject on
            // the NG page becomes IDC_NG_TARGET_SUBJECT. The loop then checks that button and
            // clears the other two, so no earlier choice stays checked beside it.
            const int shown = m_controls.IdOf(CChkWordListDialogProc::TargetButton(entry.target));
            for (int button : {m_controls.targetBoth, m_controls.targetSubject, m_controls.targetSender}) {
                SetChecked(page, button, button == shown);
            }
            ui::controls::SetText(page, m_controls.word, entry.text);
            SetChecked(page, m_controls.regex, entry.isRegex);
            SetChecked(page, m_controls.matchCase, entry.isCaseSensitive);
        });
    }

    const WordPageControls& m_controls;
    // Held through the base class, so the same window code drives either the NG or the OK logic.
    std::unique_ptr<CChkWordListDialogProc> m_proc;
};

}  // namespace

// The id table and the logic class must belong to the same list. The page and its logic are both
// given the same state, which has to outlive the page.
std::unique_ptr<SettingsPage> MakeNgWordPage(SettingsPageState& state) {
    return std::make_unique<WordListPage>(state, kNgControls, std::make_unique<CNgWordListDialogProc>(state));
}

std::unique_ptr<SettingsPage> MakeOkWordPage(SettingsPageState& state) {
    return std::make_unique<WordListPage>(state, kOkControls, std::make_unique<COkWordListDialogProc>(state));
}
