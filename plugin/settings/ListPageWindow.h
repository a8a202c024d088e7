#pragma once

#include "ui/UserInterface.h"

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
