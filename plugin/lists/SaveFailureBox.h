#pragma once

#include "ui/Dialogs.h"

#include <string>

/// Tells the user that the list file at `path` could not be saved (or, for a
/// live list whose file could not be read, was not written over): an error
/// box of `dialogs` owned by `owner`, shown whatever DisableResultMsgbox
/// says. The list in memory keeps the change, so a later save may still
/// write it.
void ShowListSaveFailure(ui::Dialogs& dialogs, ui::WindowHandle owner, const std::string& path);
