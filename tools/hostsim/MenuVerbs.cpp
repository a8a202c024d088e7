/*
 * Builds the message-list context menu afresh for each request, then either prints it or runs one
 * command from it. The host's items go in first and the plug-in's menu callback adds its own;
 * afterwards the two are told apart only by command id, looked up in the registered commands of
 * the shared host state. The plug-in must therefore have registered its commands before either
 * entry point is called.
 */
#include "MenuVerbs.h"

#include "HostPlatform.h"
#include "HostState.h"
#include "HostWindow.h"
#include "MenuTree.h"

#include "CallingConvention.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace hostsim {

namespace {

using MenuInitCallback = int(TOLVANE_HOST_CALL*)(void* window, void* menu, int menuKind);

// Bit of a UI callback's result that marks the item as disabled; other bits are ignored.
constexpr unsigned kDisabledFlag = 1;

// The host's own items of its message-list context menu.
void AddHostItems(MenuTree& menu) {
    // Position -1 appends. These ids lie below HostState::kFirstCommandId, so CommandOf gives null
    // for them and they are not taken for plug-in commands.
    menu.InsertCommand(-1, 100, "Open");
    menu.InsertCommand(-1, 101, "Reply");
    menu.InsertCommand(-1, 102, "Forward");
    menu.InsertSeparator(-1);
    menu.InsertCommand(-1, 103, "Delete");
    menu.InsertCommand(-1, 104, "Properties");
}

// Null for an id that no plug-in registered. The pointer goes into the commands vector, so it must
// not be kept across a further registration.
const RegisteredCommand* CommandOf(unsigned commandId) {
    // For smaller ids this unsigned subtraction wraps to a huge number, which is why the id itself
    // is tested as well. Id 40002 gives index 2; id 100 is refused.
    const unsigned index = commandId - HostState::kFirstCommandId;
    if (commandId < HostState::kFirstCommandId || index >= Host().commands.size()) return nullptr;
    return &Host().commands[index];
}

bool BuildMenu(Plugin* plugin, int menuKind, MenuTree& menu) {
    auto init = reinterpret_cast<MenuInitCallback>(FindCallback(plugin, "BKC_OnMenuInit"));
    if (!init) return false;
    AddHostItems(menu);
    // The host's items must already be in place, since the plug-in inserts by position among them.
    // The callback's result is only printed and does not decide success.
    const int result =
        WithSystemMenu(menu, [&](void* handle) { return init(Host().mainWindow, handle, menuKind); });
    std::printf("BKC_OnMenuInit(kind %d) returned %d\n", menuKind, result);
    return true;
}

void PrintMenu(const MenuTree& menu, int depth) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    for (const MenuItem& item : menu.items) {
        switch (item.kind) {
        case MenuItem::Kind::Separator:
            std::printf("%s----\n", indent.c_str());
            break;
        case MenuItem::Kind::Popup:
            std::printf("%s%s >\n", indent.c_str(), item.text.c_str());
            if (item.popup) PrintMenu(*item.popup, depth + 1);
            break;
        case MenuItem::Kind::Command: {
            const RegisteredCommand* command = CommandOf(item.commandId);
            // The UI callback is asked at print time, so the state shown fits the current
            // selection. A command without one counts as enabled.
            const bool disabled = command && command->uiCallback &&
                                  (command->uiCallback(Host().mainWindow, 0) & kDisabledFlag) != 0;
            std::printf("%s%s%s\n", indent.c_str(), item.text.c_str(), disabled ? "  (disabled)" : "");
            break;
        }
        }
    }
}

// The plug-in's command items, in menu order, wherever its popup went.
void CollectPluginCommands(const MenuTree& menu, std::vector<unsigned>& ids) {
    // Descending into a popup where it stands keeps the ids in the order the printed menu shows
    // them, and the 1-based positions of RunMenuCommand depend on that order.
    for (const MenuItem& item : menu.items) {
        if (item.kind == MenuItem::Kind::Popup && item.popup) CollectPluginCommands(*item.popup, ids);
        if (item.kind == MenuItem::Kind::Command && CommandOf(item.commandId)) ids.push_back(item.commandId);
    }
}

}  // namespace

bool PrintContextMenu(Plugin* plugin, int menuKind) {
    MenuTree menu;
    if (!BuildMenu(plugin, menuKind, menu)) return false;
    PrintMenu(menu, 0);
    return true;
}

bool RunMenuCommand(Plugin* plugin, const std::string& item) {
    MenuTree menu;
    if (!BuildMenu(plugin, 1, menu)) return false;
    std::vector<unsigned> ids;
    CollectPluginCommands(menu, ids);

    const RegisteredCommand* chosen = nullptr;
    char* end = nullptr;
    // Only text that is a number to its very end counts as a position: "2" picks ids[1], while
    // "2nd" is looked up as an item text. A number outside 1 to ids.size() chooses nothing.
    const long position = std::strtol(item.c_str(), &end, 10);
    if (!item.empty() && *end == '\0') {
        if (position >= 1 && static_cast<std::size_t>(position) <= ids.size()) {
            chosen = CommandOf(ids[static_cast<std::size_t>(position - 1)]);
        }
    } else {
        // Menu texts may be in code page 932 while the argument is UTF-8, so both forms are
        // compared. If conversion fails, the bytes are used as given.
        std::string cp932;
        if (!ConvertToCp932("UTF-8", item, cp932)) cp932 = item;
        for (unsigned id : ids) {
            // Not null here, because only ids that CommandOf knows were collected. The loop runs
            // on after a match, so the last of several equal texts wins.
            const RegisteredCommand* command = CommandOf(id);
            if (command->text == item || command->text == cp932) chosen = command;
        }
    }
    if (!chosen || !chosen->callback) {
        std::printf("no such command: %s\n", item.c_str());
        return false;
    }
    std::printf("command: %s\n", chosen->text.c_str());
    // Flushed before the callback so that this line comes out ahead of whatever the command does,
    // even if it does not return.
    std::fflush(stdout);
    chosen->callback(Host().mainWindow, 0);
    const std::string foreground = ForegroundAfterCommand();
    if (!foreground.empty()) std::printf("window: foreground=%s\n", foreground.c_str());
    std::fflush(stdout);
    return true;
}

}  // namespace hostsim
