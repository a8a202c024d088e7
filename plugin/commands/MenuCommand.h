#pragma once

#include "ui/UserInterface.h"

// The menu commands' callbacks are entry points of their own: the host calls
// them directly, not through an export. Each goes through RunMenuCommand, the
// one place of the commands that takes the process's user interface.
namespace commands {

/// What a menu command does, shown through `userInterface` over the host's
/// window `owner`.
using MenuCommand = void (*)(ui::UserInterface& userInterface, ui::WindowHandle owner);

/// The body of every menu command callback: `command` with the process's
/// user interface and the host's window. Whatever it throws ends it and is
/// logged.
void RunMenuCommand(void* window, MenuCommand command) noexcept;

}  // namespace commands
