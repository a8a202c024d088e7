// Arbitrary bytes opened as an archive and restored into a scratch work
// folder: never a crash, nothing written beside the work folder, nothing in
// it but bsfilter's files, and no staging folder left behind.
#include "archive/RestoreFromArchive.h"
#include "platform/Files.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// A scratch folder of this run, removed when the fuzzer exits.
struct ScratchFolder {
    fs::path path = fs::temp_directory_path() / ("tolvane-fuzz-restore-" + std::to_string(::getpid()));
    ScratchFolder() { fs::create_directories(path); }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

const fs::path& Scratch() {
    static const ScratchFolder scratch;
    return scratch.path;
}

std::string CorePath(const fs::path& path) {
    std::string text = path.string();
    for (char& c : text) {
        if (c == '/') c = '\\';
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path work = Scratch() / "work";
    const fs::path archive = Scratch() / "archive.zip";
    fs::remove_all(work);
    fs::create_directories(work);
    std::ofstream(archive, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    BsfilterFiles files{CorePath(work) + "\\", CorePath(work / "bsfilter.conf"), CorePath(work / "bsfilterdb")};
    RestoreResult result;
    const bool ok = RestoreFromArchive(files, CorePath(archive), result);

    for (const fs::directory_entry& entry : fs::directory_iterator(Scratch())) {
        if (entry.path() != work && entry.path() != archive) __builtin_trap();
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(work)) {
        if (entry.path().filename().string().rfind("RestoreStaging.", 0) == 0) __builtin_trap();
    }
    if (!ok && !fs::is_empty(work)) __builtin_trap();
    // Only bsfilter's files: the configuration file and plain files in the database folder.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(work)) {
        const fs::path relative = fs::relative(entry.path(), work);
        const bool isConfig = relative == "bsfilter.conf" && entry.is_regular_file();
        const bool isDatabase = relative == "bsfilterdb" && entry.is_directory();
        const bool inDatabase = relative.parent_path() == "bsfilterdb" && entry.is_regular_file();
        if (!isConfig && !isDatabase && !inDatabase) __builtin_trap();
    }
    return 0;
}
