#pragma once

#include "ui/Dialogs.h"

#include <string>

/// Tells the user that the list file at `path` could not be saved (or, for a
/// live list whose file could not be read, that its entries were not used
/// and it was not written over): an error box of `dialogs` owned by `owner`,
/// shown whatever DisableResultMsgbox says. The list in memory keeps the change, so a later save may still
/// write it.
void ShowListSaveFailure(ui::Dialogs& dialogs, ui::WindowHandle owner, const std::string& path);
