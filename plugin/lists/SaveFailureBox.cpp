#include "lists/SaveFailureBox.h"

#include "LoadMessage.h"
#include "lists/LiveLists.h"
#include "resources/ResourceIds.h"

void ShowListSaveFailure(ui::Dialogs& dialogs, ui::WindowHandle owner, const std::string& path) {
    const unsigned text = IsLiveListFileUnread(path) ? IDS_LIST_UNREAD_NOT_SAVED : IDS_LIST_SAVE_FAILED;
    dialogs.ShowMessageBox(owner, LoadMessage(text, path.c_str()), LoadMessage(IDS_LIST_SAVE_FAILED_CAPTION),
                           ui::Icon::Error, ui::Buttons::Ok);
}
