#pragma once

#include "CallingConvention.h"
#include "host/HostInterface.h"
#include "ui/MenuBuilder.h"

#include <cstdint>

namespace commands {

/// The menu kind of the host's context menu of the message list, the only
/// menu the plug-in extends; also the target its commands register for.
constexpr int kMessageListMenu = 1;

/// Adds the plug-in's submenu to the host menu `menu` through `menus` when
/// `menuKind` is the message list's context menu: placed at the top, the
/// bottom or the item position the context-menu settings give, with a
/// separator above and below when they ask for one. Every call registers the
/// eighteen commands anew.
void BuildContextMenu(ui::MenuBuilder& menus, ui::MenuHandle menu, int menuKind);

/// Registers one command with the host and appends its item to `submenu`;
/// with an enabling callback, registers that too for the host's command id.
void AddMenuCommand(ui::MenuBuilder& menus, unsigned textId, HostCommandCallback command, HostUICallback enabling,
                    ui::MenuHandle submenu, int target);

/// The enabling rule of the commands that work on the selection: disabled
/// (1) while no message is selected, else enabled without a check mark (0).
unsigned TOLVANE_HOST_CALL OnUpdateMailCommandUI(void* window, std::intptr_t param);

}  // namespace commands
