/*
 * Builds the submenu in the host's message-list menu from one table of rows; other kinds of menu
 * are left as they are. Each row with a text is registered with the host, appended under the id
 * that gives, and, if it needs a selection, tied to OnUpdateMailCommandUI, which tells the host
 * whether to disable it. A new item therefore needs only a row in the table, and its place there
 * is its place in the submenu.
 */
#include "commands/ContextMenu.h"

#include "Guarded.h"
#include "LoadMessage.h"
#include "commands/LearnCommands.h"
#include "commands/ListCommands.h"
#include "commands/NotSpam.h"
#include "commands/SpamCommands.h"
#include "config/Settings.h"
#include "resources/ResourceIds.h"

namespace commands {

namespace {

struct MenuRow {
    unsigned textId;  // 0 for a separator
    HostCommandCallback command;
    // True gives the item OnUpdateMailCommandUI as its enabling callback; false leaves it without
    // one, as for the two database items, which need no message.
    bool needsSelection;
};

// The submenu in order; a row without a text is a separator.
const MenuRow kMenuRows[] = {
    {IDS_MENU_PROCESS_AS_SPAM, OnProcessAsSpam, true},
    {IDS_MENU_JUDGE_AND_PROCESS, OnJudgeAndProcess, true},
    {0, nullptr, false},
    {IDS_MENU_JUDGE_ONE_MAIL, OnJudgeOneMail, true},
    {0, nullptr, false},
    {IDS_MENU_ADD_SPAM, OnAddSpam, true},
    {IDS_MENU_ADD_CLEAN, OnAddClean, true},
    {0, nullptr, false},
    {IDS_MENU_SUB_SPAM, OnSubSpam, true},
    {IDS_MENU_SUB_CLEAN, OnSubClean, true},
    {0, nullptr, false},
    {IDS_MENU_UPDATE_DB, OnUpdateDb, false},
    {IDS_MENU_SHOW_DB_STATUS, OnShowDbStatus, false},
    {0, nullptr, false},
    {IDS_MENU_REMOVE_SPAM_HEADER, OnRemoveSpamHeader, true},
    {0, nullptr, false},
    {IDS_MENU_ADD_SENDER_TO_WHITE_LIST, OnAddSenderToWhiteList, true},
    {IDS_MENU_ADD_SENDER_DOMAIN_TO_WHITE_LIST, OnAddSenderDomainToWhiteList, true},
    {0, nullptr, false},
    {IDS_MENU_REMOVE_SENDER_FROM_WHITE_LIST, OnRemoveSenderFromWhiteList, true},
    {IDS_MENU_REMOVE_SENDER_DOMAIN_FROM_WHITE_LIST, OnRemoveSenderDomainFromWhiteList, true},
    {0, nullptr, false},
    {IDS_MENU_REGISTER_SENDER_AS_NG_WORD, OnRegisterSenderAsNgWord, true},
    {IDS_MENU_REGISTER_SUBJECT_AS_NG_WORD, OnRegisterSubjectAsNgWord, true},
    {0, nullptr, false},
    {IDS_MENU_REGISTER_SENDER_AS_OK_WORD, OnRegisterSenderAsOkWord, true},
    {IDS_MENU_REGISTER_SUBJECT_AS_OK_WORD, OnRegisterSubjectAsOkWord, true},
    // After the items the host's users know by place, so that those keep theirs.
    {0, nullptr, false},
    {IDS_MENU_NOT_SPAM, OnNotSpam, true},
};

// Where the submenu goes: a negative position appends.
int InsertionPosition(const ContextMenuSettings& settings) {
    switch (settings.contextMenuPosition) {
    case MenuTop: return 0;
    case MenuPosition: return settings.menuPosition;
    default: return -1;
    }
}

}  // namespace

void AddMenuCommand(ui::MenuBuilder& menus, unsigned textId, HostCommandCallback command, HostUICallback enabling,
                    ui::MenuHandle submenu, int target) {
    const std::string text = LoadMessage(textId);
    // Registering comes before appending because the host hands out the id the item carries; the
    // same id then ties the enabling callback to the item. Without RegisterCommand the item is
    // still appended, with id 0.
    const unsigned commandId = g_host.RegisterCommand ? g_host.RegisterCommand(text.c_str(), target, command) : 0;
    menus.AppendItem(submenu, commandId, text);
    if (enabling && g_host.RegisterUICallback) g_host.RegisterUICallback(commandId, enabling);
}

void BuildContextMenu(ui::MenuBuilder& menus, ui::MenuHandle menu, int menuKind) {
    if (menuKind != kMessageListMenu) return;
    // One copy serves the whole build, so both separators and the position come from the same
    // settings.
    const ContextMenuSettings settings = g_contextMenuProfile.Get();

    int position = InsertionPosition(settings);
    if (settings.upperSeparator) {
        menus.InsertSeparator(menu, position);
        // What is inserted at a position pushes the rest down, so the next piece goes one further:
        // from position 2, the upper separator lands at 2, the submenu at 3 and the lower
        // separator at 4. A negative position must not be counted up, as -1 would become 0, the
        // top; appending keeps the order by itself.
        if (position >= 0) ++position;
    }
    const ui::MenuHandle submenu = menus.InsertPopup(menu, position, LoadMessage(IDS_MENU_TITLE));
    if (position >= 0) ++position;

    for (const MenuRow& row : kMenuRows) {
        if (row.textId == 0) {
            menus.AppendSeparator(submenu);
        } else {
            AddMenuCommand(menus, row.textId, row.command, row.needsSelection ? OnUpdateMailCommandUI : nullptr,
                           submenu, kMessageListMenu);
        }
    }
    if (settings.lowerSeparator) menus.InsertSeparator(menu, position);
}

unsigned TOLVANE_HOST_CALL OnUpdateMailCommandUI(void*, std::intptr_t) {
    constexpr unsigned kDisabled = 1;
    return Guarded(kDisabled, [] {
        // Without this function GetSelectedMailIds() finds nothing, so a command on the selection
        // would have no message to work on.
        if (!g_host.GetNextMail) return kDisabled;
        char mailId[256] = {};
        // One step of the walk is enough: any index but -1 means that something is selected. The
        // id is asked for but not used.
        return g_host.GetNextMail(-1, mailId, sizeof mailId, 1) == -1 ? kDisabled : 0u;
    });
}

}  // namespace commands
