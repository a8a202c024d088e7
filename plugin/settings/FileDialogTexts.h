#pragma once

#include "platform/Clock.h"

#include <string>

// What the settings pages hand their file dialogs.

/// A file-dialog filter as the string table keeps it ("Text|*.txt|All|*.*||"),
/// every "|" turned into a zero byte: the system's list of filter pairs.
std::string FileDialogFilter(unsigned textId);

/// A proposed file name from `format` with the year, month, day, hour,
/// minute and second of `now` ("bsfilterdb_%04d%02d%02d_%02d%02d%02d.zip").
std::string TimeStampedName(const char* format, const platform::LocalTime& now);
