#pragma once

#include "LoadMessage.h"
#include "lists/WhiteList.h"
#include "lists/WordList.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "ui/FileDialogRequests.h"
#include "settings/SettingsSheet.h"
#include "ui/UserInterface.h"

#include <functional>
#include <string>

/// The controls of a list page by what they do; each page's window maps
/// them to its own controls.
enum class ListControl {
    KeyField,  ///< the address or the word
    NoteField,
    TargetBoth,
    TargetSubject,
    TargetSender,
    RegexBox,
    MatchCaseBox,
    UseListBox,
    TestField,
    TestButton,
    Add,
    Update,
    Delete,
    Import,
    Export,
};

// What the list pages' logic asks of a page's window. The Windows build moves
// these to the page's controls (its list view shows the working list through
// item requests); the tests keep them as values.
class ListPageWindow {
public:
    virtual ~ListPageWindow() = default;

    /// The page window: the owner of the page's message boxes and file dialogs.
    virtual ui::WindowHandle Handle() const = 0;

    /// The selected row of the list view, or -1.
    virtual int SelectedRow() const = 0;

    /// The list view shows `count` rows, all drawn anew.
    virtual void ShowRows(int count) = 0;

    /// Selects and focuses `row` and scrolls it into view; -1 leaves no row selected.
    virtual void SelectRow(int row) = 0;

    /// The sort mark of the header: on `column`, pointing up when ascending;
    /// every other column without one.
    virtual void ShowSortMark(int column, bool ascending) = 0;

    /// Puts the keyboard focus on a control of the page.
    virtual void FocusControl(ListControl control) = 0;

    virtual void EnableControl(ListControl control, bool enable) = 0;
};

// The editing that the white list page and the word list pages share, over a
// working list (a WhiteList or a WordList) and the page's window: storing an
// entry with its question, deleting a row, sorting on a column click with the
// selection kept, and importing and exporting the list file.
namespace list_page {

/// What differs between the pages in the shared editing: text ids and file
/// names.
struct PageTexts {
    unsigned keyEmpty;         ///< the address or word field is empty
    unsigned addListed;        ///< Add of a listed key: update it?
    unsigned updateUnlisted;   ///< Update of an unlisted key: add it?
    unsigned deleteNoneSelected;
    unsigned importFilter, importTitle, imported, importFailed;
    unsigned exportFilter, exportTitle, exportExtension, exported, exportFailed;
    const char* importName;        ///< suggested name in the open dialog
    const char* exportNameFormat;  ///< strftime-like name with year, month, day, hour, minute, second
};

/// A box of the page (through the page's user interface) with the page's
/// caption as title; OK with the information icon unless said otherwise.
ui::Answer ShowBox(const SettingsPageState& page, const ListPageWindow& window, const std::string& text,
                   ui::Icon icon = ui::Icon::Information, ui::Buttons buttons = ui::Buttons::Ok);

/// Delete is usable exactly when a row is selected.
inline void UpdateDeleteButton(ListPageWindow& window) {
    window.EnableControl(ListControl::Delete, window.SelectedRow() >= 0);
}

/// After the list changed: sorted, shown anew, `key`'s row selected (none
/// when `key` is not listed).
template <typename List>
void ShowListAt(List& list, ListPageWindow& window, const std::string& key) {
    list.Sort();
    window.ShowRows(list.Count());
    window.SelectRow(list.IndexOf(key));
    UpdateDeleteButton(window);
}

/// Add (`update` false) or Update of `key`: an empty key is refused; Add of a
/// listed key and Update of an unlisted one ask first, and No puts the focus
/// back on the key's field. `store` puts the entry into the list. True when
/// the entry was stored.
template <typename List>
bool StoreEntry(const SettingsPageState& page, List& list, ListPageWindow& window, const PageTexts& texts,
                const std::string& key, bool update, const std::function<void()>& store) {
    if (key.empty()) {
        ShowBox(page, window, LoadMessage(texts.keyEmpty));
        window.FocusControl(ListControl::KeyField);
        return false;
    }
    const bool listed = list.Contains(key);
    if (listed != update) {
        const unsigned question = update ? texts.updateUnlisted : texts.addListed;
        if (ShowBox(page, window, LoadMessage(question), ui::Icon::Information, ui::Buttons::YesNo) !=
            ui::Answer::Yes) {
            window.FocusControl(ListControl::KeyField);
            return false;
        }
    }
    store();
    ShowListAt(list, window, key);
    return true;
}

/// Delete of the selected row, by the button (`fromKey` false) or the Delete
/// key: with nothing selected the button says so and the key does nothing.
/// The row number stays selected, or the row before it when it was the last.
template <typename List>
void DeleteSelected(const SettingsPageState& page, List& list, ListPageWindow& window, const PageTexts& texts,
                    bool fromKey) {
    const int row = window.SelectedRow();
    if (row < 0 || !list.RemoveAt(row)) {
        if (!fromKey) ShowBox(page, window, LoadMessage(texts.deleteNoneSelected));
        return;
    }
    list.Sort();
    const int count = list.Count();
    window.ShowRows(count);
    window.SelectRow(row < count ? row : count - 1);
    UpdateDeleteButton(window);
}

/// A click on header column `column` (the caller maps it into range): the
/// same column again flips the direction, another sorts ascending; the
/// selected entry stays selected at its new row.
template <typename List>
void SortByColumn(List& list, ListPageWindow& window, int column) {
    const int row = window.SelectedRow();
    const bool selected = row >= 0 && row < list.Count();
    const std::string key = selected ? KeyOf(list.EntryAt(row)) : std::string();
    list.SetSortAscending(column == list.GetSortColumn() ? !list.GetSortAscending() : true);
    list.SetSortColumn(column);
    list.Sort();
    window.ShowSortMark(column, list.GetSortAscending());
    window.ShowRows(list.Count());
    window.SelectRow(selected ? list.IndexOf(key) : -1);
    UpdateDeleteButton(window);
}

/// Import: the open-file dialog, then the chosen file replaces the working
/// list. A file that cannot be read leaves the list as it was and shows the
/// failure with the error icon.
template <typename List>
void Import(const SettingsPageState& page, List& list, ListPageWindow& window, const PageTexts& texts) {
    const auto chosen = page.userInterface->ChooseFile(OpenExistingFileRequest(
        window.Handle(), {texts.importFilter, texts.importTitle, 0}, texts.importName, false));
    if (!chosen) return;
    bool read = false;
    {
        ui::WaitCursor wait(*page.userInterface);
        std::string content;
        read = platform::ReadWholeFile(*chosen, content).ok;
        if (read) {
            list.Parse(content);
            list.Sort();
            window.ShowRows(list.Count());
            window.SelectRow(-1);
            UpdateDeleteButton(window);
        }
    }
    if (read) {
        ShowBox(page, window, LoadMessage(texts.imported));
    } else {
        ShowBox(page, window, LoadMessage(texts.importFailed, chosen->c_str()), ui::Icon::Error);
    }
}

/// Export: the save-file dialog with a time-stamped name, then the working
/// list as it is now is written to the chosen file. A file that cannot be
/// written is reported with the error icon, never as exported.
template <typename List>
void Export(const SettingsPageState& page, const List& list, ListPageWindow& window, const PageTexts& texts,
            const platform::LocalTime& now) {
    const auto chosen = page.userInterface->ChooseFile(
        SaveFileRequest(window.Handle(), {texts.exportFilter, texts.exportTitle, texts.exportExtension},
                        TimeStampedName(texts.exportNameFormat, now)));
    if (!chosen) return;
    bool saved = false;
    {
        ui::WaitCursor wait(*page.userInterface);
        saved = list.Save(*chosen);
    }
    if (saved) {
        ShowBox(page, window, LoadMessage(texts.exported));
    } else {
        ShowBox(page, window, LoadMessage(texts.exportFailed, chosen->c_str()), ui::Icon::Error);
    }
}

}  // namespace list_page
