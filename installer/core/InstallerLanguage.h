#pragma once

namespace installer {

/// Whether the installer speaks English to a user whose Windows shows
/// `language` (a Windows language identifier): for every language but
/// Japanese, as the plug-in does. An unknown language (0) gets the Japanese
/// texts, the plug-in's own.
bool SpeaksEnglish(unsigned language);

/// The string-table id of text `id` (an IDS_ id of InstallerIds.h) in the
/// installer's language.
int TextIdIn(bool english, int id);

}  // namespace installer
