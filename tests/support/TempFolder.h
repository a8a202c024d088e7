#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace testing_support {

/// A fresh folder for one test, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Native() const { return m_path; }

    /// The folder as the plug-in's core names it: `\` separators.
    std::string Core() const;

    /// A file or folder inside, as the core names it.
    std::string Core(const std::string& name) const { return Core() + "\\" + name; }

    /// Whole content of a file inside ("" when missing).
    std::string Read(const std::string& name) const;

    void Write(const std::string& name, const std::string& content) const;

    /// How many files and folders are directly inside.
    std::size_t EntryCount() const;

private:
    std::filesystem::path m_path;
};

/// A native path in the core's form.
std::string CorePath(const std::filesystem::path& path);

}  // namespace testing_support
