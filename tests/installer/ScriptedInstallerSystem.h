#pragma once

#include "core/InstallerSystem.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

// The installer's seam answered from a script: a file system of paths and
// kinds, the answers to give in turn, and a transcript of every step that
// shows something or changes something. Texts are "T<id>" followed by the
// text's "%s" places, so a transcript shows which text was chosen, in which
// language, and what filled it.
class ScriptedInstallerSystem : public installer::InstallerSystem {
public:
    std::map<std::string, installer::PathKind> paths;
    std::string ownFileName = "C:\\Setup\\InstallTolvane.exe";
    unsigned language = 0x0411;
    bool modeAnswer = true;
    /// Each file dialog takes the next entry: a path, or "" for a cancellation.
    std::deque<std::string> fileAnswers;
    bool copyFails = false;
    bool startFails = false;
    std::vector<std::string> transcript;

    std::string LoadText(int id) override;
    unsigned UserInterfaceLanguage() override { return language; }
    bool AskYesNo(const std::string& title, const std::string& text) override;
    void ShowError(const std::string& title, const std::string& text) override;
    installer::ChosenFile AskForFile(const std::string& prompt, const std::string& expectedName,
                                     const std::string& filter) override;
    std::string OwnFileName() override { return ownFileName; }
    bool SetCurrentFolder(const std::string& folder) override;
    installer::PathKind GetPathKind(const std::string& path) override;
    bool CreateFolder(const std::string& path) override;
    bool CopyFileReplacing(const std::string& from, const std::string& to) override;
    bool StartProcess(const std::string& commandLine, const std::string& currentFolder) override;
};
