/*
 * Hands a list page's box to the page's user interface and returns its answer, which StoreEntry
 * compares with Yes.
 */
#include "settings/ListPageEditing.h"

#include "Util.h"

#include <string_view>

namespace list_page {

ui::Answer ShowBox(const SettingsPageState& page, const ListPageWindow& window, const std::string& text,
                   ui::Icon icon, ui::Buttons buttons) {
    return page.userInterface->ShowMessageBox(window.Handle(), text, page.caption, icon, buttons);
}

}  // namespace list_page
