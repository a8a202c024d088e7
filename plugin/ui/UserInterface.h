#pragma once

#include "ui/BatchInterface.h"
#include "ui/Dialogs.h"
#include "ui/MenuBuilder.h"
#include "ui/SettingsSheetShower.h"

// The process's user interface: the services of the seam in one object,
// installed once by the loader entry (real windows on Windows, the scripted
// one elsewhere) or by a test. Only the host's entry points (the exports and
// the menu command callbacks), which have nothing to be handed, take it from
// here; everything below them is handed the service it needs.
namespace ui {

class UserInterface : public Dialogs, public BatchInterface, public MenuBuilder, public SettingsSheetShower {};

/// The process's user interface: the one installed last, or, before any is
/// installed, one that shows nothing, answers Cancel and cannot show the
/// settings sheet.
UserInterface& Current();

/// Installs `userInterface` (not owned; null puts the silent one back).
void Install(UserInterface* userInterface);

}  // namespace ui
