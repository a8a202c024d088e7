#pragma once

#include "ui/UserInterface.h"

#include <string>

// The operation page's backup and restore buttons: the file dialog, the
// archive work under the wait cursor, and the box that reports it.

/// The files a backup saves and a restore puts back, from the settings
/// sheet's working copy.
struct BsfilterFiles {
    std::string workFolder;      ///< ends with `\`
    std::string configFile;      ///< bsfilter's configuration file
    std::string databaseFolder;  ///< bsfilter's database folder
};

/// The operation page's backup button: asks for an archive path, saves the
/// configuration file and the database into it, and reports the result in a
/// box titled `caption` owned by `page`, all through `userInterface`.
void BackupBsfilterDb(ui::UserInterface& userInterface, ui::WindowHandle page, const std::string& caption,
                      const BsfilterFiles& files);

/// The operation page's restore button: asks for an archive and puts its
/// configuration file and database back, reporting as the backup does.
void RestoreBsfilterDb(ui::UserInterface& userInterface, ui::WindowHandle page, const std::string& caption,
                       const BsfilterFiles& files);
