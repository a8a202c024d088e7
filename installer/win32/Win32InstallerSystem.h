/*
 * Declares the Windows implementation of the installer's system interface. The class has no data
 * members, so its methods share only what the process itself holds, such as the current folder.
 */
#pragma once

#include "core/InstallerSystem.h"

namespace installer {

/// The installer's system seam with real windows, files and processes.
class Win32InstallerSystem : public InstallerSystem {
public:
    std::string LoadText(int id) override;
    unsigned UserInterfaceLanguage() override;
    bool AskYesNo(const std::string& title, const std::string& text) override;
    void ShowError(const std::string& title, const std::string& text) override;
    ChosenFile AskForFile(const std::string& prompt, const std::string& expectedName,
                          const std::string& filter) override;
    std::string OwnFileName() override;
    // Changes the folder of the whole process, so relative paths given to later calls resolve
    // against it.
    bool SetCurrentFolder(const std::string& folder) override;
    PathKind GetPathKind(const std::string& path) override;
    bool CreateFolder(const std::string& path) override;
    bool CopyFileReplacing(const std::string& from, const std::string& to) override;
    bool StartProcess(const std::string& commandLine, const std::string& currentFolder) override;
};

}  // namespace installer
