#pragma once

#include <string>

// The message list's context menu: the host's own items, then what the
// plug-in adds when it is asked (BKC_OnMenuInit); and the commands run from it.
namespace hostsim {

struct Plugin;

/// Builds the context menu of kind `menuKind` with the plug-in's items and
/// prints it: one line per item, indented below its popup, "----" for a
/// separator, and each plug-in item's state for the current selection.
/// False when the plug-in has no BKC_OnMenuInit.
bool PrintContextMenu(Plugin* plugin, int menuKind);

/// Builds the menu, then runs one of the plug-in's items on the current
/// selection, the way the host does when the user picks it: `item` is its
/// position among the submenu's commands (1 for the first, separators not
/// counted) or its text (UTF-8 or code page 932). False when there is no
/// such item.
bool RunMenuCommand(Plugin* plugin, const std::string& item);

}  // namespace hostsim
