#pragma once

#include <filesystem>
#include <string>

// What the stand-in host needs of the operating system: loading the plug-in
// the way the host does, and hiding one of its own exports from lookups by name.
namespace hostsim {

struct Plugin;

/// Loads the library and lets it attach; null with a reason when it is refused.
Plugin* LoadPlugin(const std::string& path, std::string& error);

/// The address of an exported callback; null when absent.
void* FindCallback(Plugin* plugin, const char* name);

/// Lets the plug-in detach, then unloads it.
void UnloadPlugin(Plugin* plugin);

/// Makes lookups of one of this program's exports fail; false when it is not exported.
bool HideExport(const char* name);

/// An environment variable of this process, as the system holds it ("" when unset).
std::string GetEnvironment(const std::string& name);

/// Removes an environment variable of this process.
void UnsetEnvironment(const std::string& name);

/// Converts text in a MIME charset (Shift_JIS, EUC-JP, UTF-8, ...) to code
/// page 932; false for an unknown charset or bytes that do not convert.
bool ConvertToCp932(const std::string& charset, const std::string& bytes, std::string& out);

/// A path given on the command line as this build's file functions take it.
std::string ToNativePath(const std::string& path);

/// A file or folder name of the host's own form (code page 932) as this
/// build's file functions take it.
std::filesystem::path NativeFileName(const std::string& hostName);

/// A path given on the command line in the host's own form ("\" separators).
std::string ToHostPath(const std::string& path);

}  // namespace hostsim
