#pragma once

#include "ui/BatchInterface.h"
#include "ui/Dialogs.h"
#include "ui/MenuBuilder.h"

// The process's user interface: the three services of the seam in one
// object, installed once by the loader entry (real windows on Windows, the
// scripted one elsewhere) or by a test. Code that needs one service takes it
// as a parameter; the host's entry points, which have nothing to be handed,
// take it from here.
namespace ui {

class UserInterface : public Dialogs, public BatchInterface, public MenuBuilder {};

/// The process's user interface: the one installed last, or, before any is
/// installed, one that shows nothing and answers Cancel.
UserInterface& Current();

/// Installs `userInterface` (not owned; null puts the silent one back).
void Install(UserInterface* userInterface);

}  // namespace ui
