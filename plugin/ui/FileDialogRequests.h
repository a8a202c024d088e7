#pragma once

#include "platform/Clock.h"
#include "ui/Dialogs.h"

#include <string>

// The file dialogs of the settings pages, in the two forms they take: open a
// file that exists, or save under a new or replaced name.

/// The string-table ids of a file dialog's texts. The filter is kept as the
/// seam takes it ("Text|*.txt|All|*.*||"); an extension of 0 adds none.
struct FileDialogTextIds {
    unsigned filter;
    unsigned title;
    unsigned extension;
};

/// An open-file dialog whose file and path must exist, read-only box hidden;
/// with `keepCurrentFolder` the process's current folder is left as it was.
ui::FileDialogRequest OpenExistingFileRequest(ui::WindowHandle owner, const FileDialogTextIds& texts,
                                              const std::string& initialName, bool keepCurrentFolder);

/// A save-file dialog that asks before replacing a file and refuses a
/// read-only one, read-only box hidden.
ui::FileDialogRequest SaveFileRequest(ui::WindowHandle owner, const FileDialogTextIds& texts,
                                      const std::string& initialName);

/// A proposed file name from `format` with the year, month, day, hour,
/// minute and second of `now` ("bsfilterdb_%04d%02d%02d_%02d%02d%02d.zip").
std::string TimeStampedName(const char* format, const platform::LocalTime& now);
