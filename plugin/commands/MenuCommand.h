#pragma once

#include "ui/UserInterface.h"

// How the host's call of a menu command reaches the command: the command
// callbacks are the host's entry points into the commands, and the one place
// below the exports that takes the process's user interface.
namespace commands {

/// What a menu command does, shown through `userInterface` over the host's
/// window `owner`.
using MenuCommand = void (*)(ui::UserInterface& userInterface, ui::WindowHandle owner);

/// The body of every menu command callback: `command` with the process's
/// user interface and the host's window. Whatever it throws ends it and is
/// logged.
void RunMenuCommand(void* window, MenuCommand command) noexcept;

}  // namespace commands
