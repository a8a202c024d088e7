#pragma once

#include "platform/Clock.h"
#include "settings/ListPageEditing.h"
#include "settings/SettingsSheet.h"

#include <optional>
#include <string>
#include <string_view>

// The white list page: the working white list in a list view of three
// columns (type, address, note), edited through the address and note fields.

/// The address field as stored: made one line (Util::FlattenToLine), then
/// spaces and full-width spaces trimmed from both ends.
std::string TrimAddressField(std::string_view text);

/// The note field as stored: made one line, then blanks trimmed from both ends.
std::string TrimNoteField(std::string_view text);

/// What a cell of the list view shows; `image` is the icon of the type
/// column (0 an address, 1 a domain), -1 for the other columns.
struct ListCellText {
    std::string text;
    int image = -1;
};

/// The page's logic over the sheet's working copy, not a window procedure:
/// the page's window object (settings/win32) owns one, made with the page,
/// and moves the controls' values in and out.
class CWhiteListDialogProc {
public:
    static constexpr int kColumns = 3;

    explicit CWhiteListDialogProc(SettingsPageState& page) : m_page(page) {}

    /// The headings of columns 0 to 2.
    static std::string Heading(int column);
    /// The widths of columns 0 to 2 from the working page settings.
    int ColumnWidth(int column) const;

    /// The page opens: the sort mark, the rows, the buttons.
    void Open(ListPageWindow& window);

    /// The text of a cell, for the list view's item request.
    ListCellText CellText(int row, int column) const;

    /// Add and Update with the fields' texts as typed.
    void Add(ListPageWindow& window, const std::string& address, const std::string& note);
    void Update(ListPageWindow& window, const std::string& address, const std::string& note);
    /// The Delete button (`fromKey` false) or the Delete key in the list.
    void Delete(ListPageWindow& window, bool fromKey);
    /// A click on a header column.
    void ColumnClick(ListPageWindow& window, int column);
    void SelectionChanged(ListPageWindow& window);
    /// A double click: the selected entry, whose address and note go into
    /// the fields; nothing with no row selected.
    std::optional<WhiteListEntry> DoubleClick(const ListPageWindow& window) const;
    void Import(ListPageWindow& window);
    void Export(ListPageWindow& window, const platform::LocalTime& now);

    /// The sheet closes, whatever the outcome: the sort state and the column
    /// widths go into the working page settings.
    void Leave(const int (&widths)[kColumns]);

private:
    void Store(ListPageWindow& window, const std::string& address, const std::string& note, bool update);

    SettingsPageState& m_page;
};
