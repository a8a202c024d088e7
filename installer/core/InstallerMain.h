#pragma once

#include "core/InstallerSystem.h"

namespace installer {

/// The names that must exist beside the installer, tested in this order.
extern const char* const RequiredFiles[4];

/// One pass of the installer: the mode question, the checks of the files
/// beside it, the "Tolvane" folder and the files asked of the user, then the
/// hand-over to the host's plug-in installer. Returns 0 when "bkpiinst.exe"
/// was started, 1 when a message ended the pass.
int InstallerMain(InstallerSystem& system);

}  // namespace installer
