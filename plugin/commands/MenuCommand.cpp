#include "commands/MenuCommand.h"

#include "Guarded.h"
#include "lists/LiveLists.h"

namespace commands {

void RunMenuCommand(void* window, MenuCommand command) noexcept {
    GuardedCall([&] {
        // A list that could not be read at start-up is tried again before
        // the command uses it.
        ReadUnreadLiveLists(ReadAgain::Now);
        command(ui::Current(), window);
    });
}

}  // namespace commands
