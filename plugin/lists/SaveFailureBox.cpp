/*
 * Shows an error box with an OK button, its text built from a string resource and the path.
 */
#include "lists/SaveFailureBox.h"

#include "LoadMessage.h"
#include "resources/ResourceIds.h"

void ShowListSaveFailure(ui::WindowHandle owner, const std::string& path) {
    ui::Current().ShowMessageBox(owner, LoadMessage(IDS_LIST_SAVE_FAILED, path.c_str()),
                                 LoadMessage(IDS_LIST_SAVE_FAILED_CAPTION), ui::Icon::Error, ui::Buttons::Ok);
}
