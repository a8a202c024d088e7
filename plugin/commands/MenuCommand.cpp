#include "commands/MenuCommand.h"

#include "Guarded.h"

namespace commands {

void RunMenuCommand(void* window, MenuCommand command) noexcept {
    GuardedCall([&] { command(ui::Current(), window); });
}

}  // namespace commands
