/*
 * Feeds a regular file to libzip through a callback that answers its source commands.
 * CreateZipFileSource puts the path and the file's state into a FileSource on the heap, which
 * libzip hands back to Callback with each command. Reading goes through the handle kept there,
 * while STAT answers from the state taken at creation, not from the open file. Once
 * zip_source_function succeeds the object belongs to libzip, and the FREE command deletes it.
 */
#include "archive/ZipFileSource.h"

#include "platform/Files.h"

#include <algorithm>
#include <ctime>
#include <limits>

namespace {

struct FileSource {
    std::string path;
    platform::FileState state;
    platform::FileHandle file = platform::kInvalidFile;
    zip_error_t error;
};

zip_int64_t Fail(FileSource& source, int zipError, unsigned long systemError) {
    // Kept in the source because libzip learns only of the failure from the -1 and fetches the
    // reason with ZIP_SOURCE_ERROR.
    zip_error_set(&source.error, zipError, static_cast<int>(systemError));
    return -1;
}

zip_int64_t Callback(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    FileSource& source = *static_cast<FileSource*>(userdata);
    switch (command) {
    case ZIP_SOURCE_OPEN: {
        platform::SysResult result;
        source.file = platform::OpenFileForRead(source.path, &result);
        if (source.file == platform::kInvalidFile) return Fail(source, ZIP_ER_OPEN, result.error);
        return 0;
    }
    case ZIP_SOURCE_READ: {
        // libzip asks with a 64-bit length, but the file layer takes 32 bits, so a larger request
        // is capped and answered with a shorter read.
        const std::uint32_t size =
            static_cast<std::uint32_t>(std::min<zip_uint64_t>(length, std::numeric_limits<std::uint32_t>::max()));
        std::uint32_t got = 0;
        const platform::SysResult result = platform::ReadFileHandle(source.file, static_cast<char*>(data), size, got);
        if (!result.ok) return Fail(source, ZIP_ER_READ, result.error);
        // Zero bytes tell libzip that the file has ended.
        return got;
    }
    case ZIP_SOURCE_CLOSE:
        platform::CloseFile(source.file);
        // Reset so that the CloseFile under ZIP_SOURCE_FREE does not get the closed handle again.
        source.file = platform::kInvalidFile;
        return 0;
    case ZIP_SOURCE_STAT: {
        zip_stat_t* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        stat->mtime = static_cast<std::time_t>(source.state.modificationTime);
        // With the size known, libzip writes ZIP64 records only for a file that needs them.
        stat->size = source.state.size;
        stat->valid |= ZIP_STAT_MTIME | ZIP_STAT_SIZE;
        return sizeof *stat;
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&source.error, data, length);
    case ZIP_SOURCE_FREE:
        platform::CloseFile(source.file);
        zip_error_fini(&source.error);
        delete &source;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // Must name the commands handled above; the -1 ends the argument list.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&source.error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

}  // namespace

zip_source_t* CreateZipFileSource(zip_t* archive, const std::string& path) {
    const platform::FileState state = platform::GetFileState(path);
    if (!state.isRegular) {
        zip_error_set(zip_get_error(archive), ZIP_ER_NOENT, 0);
        return nullptr;
    }
    FileSource* source = new FileSource{path, state, platform::kInvalidFile, {}};
    zip_error_init(&source->error);
    zip_source_t* zipSource = zip_source_function(archive, Callback, source);
    if (!zipSource) {
        // libzip did not take the object over and will send no ZIP_SOURCE_FREE, so it is released
        // here.
        zip_error_fini(&source->error);
        delete source;
    }
    return zipSource;
}
