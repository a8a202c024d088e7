/*
 * Picks the error text for a failed save: a file still marked as not read gets two messages on
 * separate lines, while another failure gets the single save message with the path.
 */
#include "lists/SaveFailureBox.h"

#include "LoadMessage.h"
#include "lists/LiveLists.h"
#include "resources/ResourceIds.h"

void ShowListSaveFailure(ui::Dialogs& dialogs, ui::WindowHandle owner, const std::string& path) {
    const std::string text = IsLiveListFileUnread(path)
                                 ? LoadMessage(IDS_LIST_UNREAD_NOT_USED) + "\r\n" +
                                       LoadMessage(IDS_LIST_UNREAD_NOT_SAVED, path.c_str())
                                 : LoadMessage(IDS_LIST_SAVE_FAILED, path.c_str());
    dialogs.ShowMessageBox(owner, text, LoadMessage(IDS_LIST_SAVE_FAILED_CAPTION), ui::Icon::Error, ui::Buttons::Ok);
}
