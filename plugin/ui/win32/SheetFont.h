#pragma once

#include <windows.h>
#include <prsht.h>

namespace ui {

/// Makes the property sheet of `header` take the font of its page template
/// `pageTemplateId` before it is created: the sheet sizes its page area in
/// dialog units of its own font, so a sheet in the system's font cuts pages
/// drawn in a larger one. Sets the header's callback; one sheet at a time.
void GiveSheetThePagesFont(PROPSHEETHEADERA& header, int pageTemplateId);

}  // namespace ui
