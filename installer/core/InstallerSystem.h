#pragma once

#include <string>

// What the installer's steps need of the system: texts, message boxes, the
// file dialog, files and folders, and starting a process. The Windows program
// implements it with real windows and files (win32/); the native tests answer
// from a script. Paths are code page 932 byte strings with `\` separators.
namespace installer {

enum class PathKind { Missing, File, Folder };

/// What the file dialog returned: the chosen full path, or a cancellation.
struct ChosenFile {
    bool chosen = false;
    std::string path;
};

class InstallerSystem {
public:
    virtual ~InstallerSystem() = default;

    /// The string-table text `id` of the installer's own resources; empty
    /// when there is none.
    virtual std::string LoadText(int id) = 0;

    /// The user's default user-interface language identifier, or else the
    /// user's default language identifier; 0 when neither is known.
    virtual unsigned UserInterfaceLanguage() = 0;

    /// A message box of the installer's application with the information
    /// icon and the buttons Yes and No; true when Yes was pressed.
    virtual bool AskYesNo(const std::string& title, const std::string& text) = 0;

    /// A message box of the installer's application with the error icon and
    /// an OK button.
    virtual void ShowError(const std::string& title, const std::string& text) = 0;

    /// The file-open dialog, owned by the desktop: `prompt` as its title,
    /// `expectedName` preset in the name field, `filter` the filter list with
    /// zero bytes between its parts (ending in two).
    virtual ChosenFile AskForFile(const std::string& prompt, const std::string& expectedName,
                                  const std::string& filter) = 0;

    /// The full file name of the running program.
    virtual std::string OwnFileName() = 0;

    /// Makes `folder` the process's current folder; false when it cannot.
    virtual bool SetCurrentFolder(const std::string& folder) = 0;

    /// Whether `path` names a file, a folder or nothing.
    virtual PathKind GetPathKind(const std::string& path) = 0;

    /// Creates one folder level; fails when its parent is missing or when
    /// anything of that name exists.
    virtual bool CreateFolder(const std::string& path) = 0;

    /// Copies `from` to `to`, replacing a file there.
    virtual bool CopyFileReplacing(const std::string& from, const std::string& to) = 0;

    /// Starts `commandLine` in `currentFolder` without waiting for it.
    virtual bool StartProcess(const std::string& commandLine, const std::string& currentFolder) = 0;
};

}  // namespace installer
