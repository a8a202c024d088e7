#include "settings/DatabaseBackup.h"

// Not built yet: the two buttons do nothing.
void BackupBsfilterDb(ui::WindowHandle, const std::string&, const BsfilterFiles&) {}

void RestoreBsfilterDb(ui::WindowHandle, const std::string&, const BsfilterFiles&) {}
