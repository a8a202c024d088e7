#include "settings/ListPageEditing.h"

#include "Util.h"

#include <cstdio>
#include <string_view>

namespace list_page {

ui::Answer ShowBox(const SettingsPageState& page, const ListPageWindow& window, const std::string& text,
                   ui::Icon icon, ui::Buttons buttons) {
    return ui::Current().ShowMessageBox(window.Handle(), text, page.caption, icon, buttons);
}

std::string DialogFilter(unsigned textId) {
    std::string filter = LoadMessage(textId);
    Util::ReplaceAll(filter, "|", std::string_view("\0", 1));
    return filter;
}

std::string ExportName(const char* format, const platform::LocalTime& now) {
    char name[128];
    std::snprintf(name, sizeof name, format, now.year, now.month, now.day, now.hour, now.minute, now.second);
    return name;
}

}  // namespace list_page
