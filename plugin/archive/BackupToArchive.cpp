#include "archive/BackupToArchive.h"

#include "Locks.h"
#include "archive/ZipEntryName.h"
#include "archive/ZipFileSource.h"
#include "log/Logger.h"
#include "platform/Files.h"

#include <zip.h>

namespace {

/// Adds the file under `entryName` (code page 932, "/" between parts).
bool AddFile(zip_t* archive, const std::string& entryName, const std::string& path) {
    std::string utf8Name;
    if (!zipname::Cp932ToUtf8(entryName, utf8Name)) return false;
    zip_source_t* source = CreateZipFileSource(archive, path);
    if (!source) {
        LogWrite(LOG_SITE(LOG_ERROR, "AddFile()"), "%s: %s", path.c_str(), zip_strerror(archive));
        return false;
    }
    if (zip_file_add(archive, utf8Name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
        LogWrite(LOG_SITE(LOG_ERROR, "AddFile()"), "zip_file_add(): %s", zip_strerror(archive));
        zip_source_free(source);
        return false;
    }
    return true;
}

bool AddDatabase(zip_t* archive, const BsfilterFiles& files, std::vector<std::string>& done) {
    if (!AddFile(archive, "bsfilter.conf", files.configFile)) return false;
    done.push_back("bsfilter.conf");
    std::vector<platform::FolderEntry> entries;
    // A database folder that cannot be listed adds nothing.
    if (!platform::ListFolder(files.databaseFolder, entries).ok) return true;
    for (const platform::FolderEntry& entry : entries) {
        if (entry.isFolder) continue;
        if (!AddFile(archive, "bsfilterdb/" + entry.name, files.databaseFolder + "\\" + entry.name)) return false;
        done.push_back("bsfilterdb\\" + entry.name);
    }
    return true;
}

}  // namespace

bool BackupToArchive(const BsfilterFiles& files, const std::string& archivePath, std::vector<std::string>& done) {
    int error = 0;
    // libzip writes a temporary file beside the archive and renames it over
    // the old one in zip_close; until then an old archive stays as it was.
    zip_t* archive = zip_open(platform::ToUtf8SystemPath(archivePath).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        LogWrite(LOG_SITE(LOG_ERROR, "BackupToArchive()"), "zip_open(): %d: %s", error, archivePath.c_str());
        return false;
    }
    // The files are read inside zip_close: the lock is held until it returns.
    ScopedLock lock(BsfilterLock());
    if (!AddDatabase(archive, files, done)) {
        zip_discard(archive);
        return false;
    }
    if (zip_close(archive) != 0) {
        LogWrite(LOG_SITE(LOG_ERROR, "BackupToArchive()"), "zip_close(): %s", zip_strerror(archive));
        zip_discard(archive);
        return false;
    }
    return true;
}
