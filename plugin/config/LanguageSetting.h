#pragma once

#include <string>

/// The language the user interface shows: Windows' own choice (Auto), or
/// Japanese or English whatever Windows shows. Kept as "Language" in the
/// section "Tolvane" of g_iniFile, set by hand and never written.
enum class LanguageChoice { Auto, Japanese, English };

/// "Japanese" or "English" without regard to case; anything else, a blank
/// value included, is Auto.
LanguageChoice LanguageChoiceFromName(const std::string& name);

/// The choice stored in `iniFile`; Auto when the file or the key is missing.
/// Read on its own, before the settings objects are loaded: start-up picks
/// the resource module before it reads the settings.
LanguageChoice ReadLanguageChoice(const std::string& iniFile);
