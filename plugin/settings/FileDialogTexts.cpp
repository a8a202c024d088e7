/*
 * Prepares the filter list and the suggested file name for the settings pages' file dialogs.
 */
#include "settings/FileDialogTexts.h"

#include "LoadMessage.h"
#include "text/Text.h"

#include <cstdio>
#include <string_view>

std::string FileDialogFilter(unsigned textId) {
    std::string filter = LoadMessage(textId);
    // The explicit length 1 is needed: a view made from "\0" alone would be empty and delete the
    // bars.
    Util::ReplaceAll(filter, "|", std::string_view("\0", 1));
    return filter;
}

std::string TimeStampedName(const char* format, const platform::LocalTime& now) {
    char name[128];
    std::snprintf(name, sizeof name, format, now.year, now.month, now.day, now.hour, now.minute, now.second);
    return name;
}
