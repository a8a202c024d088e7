#pragma once

#include <string>
#include <vector>

// The files bsfilter is run from, and which of them are there.
namespace bsfilter {

/// One file a bsfilter run needs. An empty `path` is the interpreter of
/// script mode when RubyModulePath is empty.
struct NeededFile {
    std::string path;
    bool present = false;
};

/// The files the current mode needs, in the order they are looked for: in
/// script mode (UseBsfilterScript) the script and the interpreter named by
/// RubyModulePath, otherwise the executable and "iconv.dll". Only a regular
/// file counts as present; a folder of that name does not.
std::vector<NeededFile> LookForNeededFiles(const std::string& exePath, const std::string& scriptPath,
                                           const std::string& iconvPath);

/// The paths of the files of `files` that are missing, separated by ", ".
std::string MissingFileList(const std::vector<NeededFile>& files);

}  // namespace bsfilter
