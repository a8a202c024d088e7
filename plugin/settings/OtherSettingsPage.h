#pragma once

#include "settings/SettingsSheet.h"

#include <string>

// The other-settings page: where the plug-in's submenu goes in the host's
// context menu, and bsfilter run as a script by a Ruby interpreter.

/// The values of the page's controls.
struct OtherSettingsControls {
    /// The selected radio's position: MenuTop, MenuBottom or MenuPosition.
    int menuPlacement = 1;
    std::string menuPosition;
    bool upperSeparator = false;
    bool lowerSeparator = false;
    bool useBsfilterScript = false;
    std::string rubyPath;
};

OtherSettingsControls FillOtherSettingsControls(const SettingsWorkingCopy& copy);

/// The position edit and its spin control are usable only with MenuPosition.
inline bool MenuPositionEnabled(int menuPlacement) { return menuPlacement == 2; }

/// The decimal number at the start of `text`: an optional sign and the digits
/// that follow; 0 when the text does not start with a number. A number past
/// the range of int gives the nearest end of the range.
int ParseLeadingNumber(const std::string& text);

/// The Ruby interpreter's path is sound in script mode: empty gives 2244; a
/// path that names no regular file, or does not end with "\ruby.exe" (case
/// matters), gives 2245; 0 when sound.
unsigned CheckRubyPath(const std::string& rubyPath);

/// The position and path edits as they are stored: trimmed, an empty
/// position "0". The page shows them before its checks, so that a box never
/// sits over text that is not what was stored.
void TrimOtherSettingsControls(OtherSettingsControls& controls);

/// The page's apply: trims the edits (TrimOtherSettingsControls), stores every value into
/// the working copy, and in script mode checks the interpreter's path. A
/// failed check is shown in a box titled with the page's caption; false then.
bool ApplyOtherSettingsPage(OtherSettingsControls& controls, SettingsPageState& page, ui::WindowHandle pageWindow);

/// The file button: an open-file dialog of `dialogs` for the Ruby
/// interpreter; on OK the chosen path goes into `controls` (stored only when
/// the page applies).
void ChooseRubyInterpreter(ui::Dialogs& dialogs, OtherSettingsControls& controls, ui::WindowHandle pageWindow);
