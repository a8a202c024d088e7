#pragma once

#include <zip.h>

#include <string>

/// A libzip source that reads the file at `path` (code page 932) through the
/// platform's file layer, so that paths in the user's code page open on every
/// build. libzip reads it only inside zip_close, in chunks. Null, with the
/// archive's error set, when the path is no regular file.
zip_source_t* CreateZipFileSource(zip_t* archive, const std::string& path);
