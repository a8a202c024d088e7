/*
 * Plays the system for the installer's tests: answers come from fields the test sets, and steps
 * that succeed are written to the transcript. Created folders and copied files also go into the
 * path map, so later lookups in the same run see them. A refused or failing step returns false and
 * leaves both untouched.
 */
#include "ScriptedInstallerSystem.h"

#include "resources/InstallerIds.h"

using installer::ChosenFile;
using installer::PathKind;

std::string ScriptedInstallerSystem::LoadText(int id) {
    const std::string name = "T" + std::to_string(id);
    // English ids lie above the Japanese ones. The offset is taken off only for the switch, so
    // name keeps the full id and shows the language.
    const bool english = id > IDS_FILE_FILTER;
    switch (english ? id - IDS_ENGLISH_OFFSET : id) {
    case IDS_MODE_QUESTION: return name;
    case IDS_COPY_FAILED: return name + " %s %s";
    case IDS_FILE_FILTER: return english ? "All files (*.*)|*.*||" : "All (*.*)|*.*||";
    default: return name + " %s";
    }
}

bool ScriptedInstallerSystem::AskYesNo(const std::string& title, const std::string& text) {
    transcript.push_back("question " + title + ": " + text);
    return modeAnswer;
}

void ScriptedInstallerSystem::ShowError(const std::string& title, const std::string& text) {
    transcript.push_back("error " + title + ": " + text);
}

ChosenFile ScriptedInstallerSystem::AskForFile(const std::string& prompt, const std::string& expectedName,
                                               const std::string& filter) {
    // Zeros are turned back into bars in a copy, so that "All (*.*)\0*.*\0\0" reads as "All
    // (*.*)|*.*||".
    std::string shownFilter = filter;
    for (char& c : shownFilter) {
        if (c == '\0') c = '|';
    }
    transcript.push_back("dialog " + prompt + " [" + expectedName + "] " + shownFilter);
    ChosenFile chosen;
    if (fileAnswers.empty()) return chosen;
    chosen.path = fileAnswers.front();
    fileAnswers.pop_front();
    // An empty entry is used up like any other and reports a cancellation.
    chosen.chosen = !chosen.path.empty();
    return chosen;
}

bool ScriptedInstallerSystem::SetCurrentFolder(const std::string& folder) {
    transcript.push_back("chdir " + folder);
    return true;
}

PathKind ScriptedInstallerSystem::GetPathKind(const std::string& path) {
    // An exact match: case counts, and a listed file does not make its folder exist.
    auto found = paths.find(path);
    return found == paths.end() ? PathKind::Missing : found->second;
}

bool ScriptedInstallerSystem::CreateFolder(const std::string& path) {
    if (GetPathKind(path) != PathKind::Missing) return false;
    transcript.push_back("mkdir " + path);
    paths[path] = PathKind::Folder;
    return true;
}

bool ScriptedInstallerSystem::CopyFileReplacing(const std::string& from, const std::string& to) {
    if (copyFails) return false;
    transcript.push_back("copy " + from + " -> " + to);
    // Replaces whatever kind the target had; the source is not looked up in paths.
    paths[to] = PathKind::File;
    return true;
}

bool ScriptedInstallerSystem::StartProcess(const std::string& commandLine, const std::string& currentFolder) {
    if (startFails) return false;
    transcript.push_back("start " + commandLine + " in " + currentFolder);
    return true;
}
