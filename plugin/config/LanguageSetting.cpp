/*
 * Reads the language name from the INI file and decodes it, falling back to Auto for an unknown
 * name.
 */
#include "config/LanguageSetting.h"

#include "platform/Profile.h"
#include "text/Cp932.h"
#include "text/Text.h"

LanguageChoice LanguageChoiceFromName(const std::string& name) {
    // Blanks go first, so " english " still gives English.
    const std::string trimmed = Util::Trim(name);
    if (cp932::EqualsNoCase(trimmed, "Japanese")) return LanguageChoice::Japanese;
    if (cp932::EqualsNoCase(trimmed, "English")) return LanguageChoice::English;
    return LanguageChoice::Auto;
}

LanguageChoice ReadLanguageChoice(const std::string& iniFile) {
    return LanguageChoiceFromName(platform::ReadProfileText(iniFile, "Tolvane", "Language", ""));
}
