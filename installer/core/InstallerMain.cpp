/*
 * Carries out the installation as a fixed series of steps that reach the system only through
 * InstallerSystem. Pass holds the title and language for one pass; its Run asks for the mode,
 * checks the files beside the program, makes the plug-in folder, fills it and starts the host's
 * installer. A step that fails shows its message and returns false; Run then ends with 1 and
 * leaves in place whatever was already created or copied.
 */
#include "core/InstallerMain.h"

#include "core/InstallerLanguage.h"
#include "core/InstallerText.h"
#include "resources/InstallerIds.h"

#include <vector>

namespace installer {

const char* const RequiredFiles[4] = {"bkpiinst.exe", "Tolvane.inf", "TolvaneSc.inf", "Tolvane.dll"};

namespace {

const char* const PluginFolderName = "Tolvane";
const char* const HostInstaller = "bkpiinst.exe";

std::string FolderOf(const std::string& fileName) {
    std::string::size_type separator = FindLastSeparator(fileName);
    return separator == std::string::npos ? std::string() : fileName.substr(0, separator);
}

std::string LastPartOf(const std::string& path) {
    std::string::size_type separator = FindLastSeparator(path);
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// The installer's file name without its extension.
std::string TitleOf(const std::string& ownFileName) {
    // The folder goes first, so a dot in a folder name is not taken for the extension's:
    // `C:\v1.2\setup` gives "setup".
    std::string name = LastPartOf(ownFileName);
    std::string::size_type dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

class Pass {
public:
    explicit Pass(InstallerSystem& system)
        : m_system(system),
          m_title(TitleOf(system.OwnFileName())),
          m_english(SpeaksEnglish(system.UserInterfaceLanguage())) {}

    int Run();

private:
    std::string Text(int id) { return m_system.LoadText(TextIdIn(m_english, id)); }
    // Returns false in every case, so a step can show its message and report failure in one return
    // statement.
    bool Fail(int id, const std::string& argument) {
        m_system.ShowError(m_title, FormatText(Text(id), argument));
        return false;
    }
    bool RequiredFilesPresent(const std::string& folder);
    bool MakePluginFolder(const std::string& target);
    bool PlaceFile(const std::string& target, const std::string& name);

    InstallerSystem& m_system;
    std::string m_title;
    bool m_english;
};

bool Pass::RequiredFilesPresent(const std::string& folder) {
    for (const char* name : RequiredFiles) {
        if (m_system.GetPathKind(folder + "\\" + name) != PathKind::File) return Fail(IDS_FILE_MISSING, name);
    }
    return true;
}

bool Pass::MakePluginFolder(const std::string& target) {
    if (m_system.GetPathKind(target) == PathKind::Folder) return true;
    // Also reached when a file has the folder's name: CreateFolder then fails and the message ends
    // the pass.
    if (m_system.CreateFolder(target)) return true;
    return Fail(IDS_FOLDER_FAILED, PluginFolderName);
}

bool Pass::PlaceFile(const std::string& target, const std::string& name) {
    // A file already in place is left as it is, so a second run asks only
    // for what is still missing.
    if (m_system.GetPathKind(target) == PathKind::File) return true;
    std::string prompt = FormatText(Text(IDS_SPECIFY_FILE), name);
    std::string filter = FilterWithZeros(Text(IDS_FILE_FILTER));
    // Only a wrongly named choice asks again; a cancelled dialog or a failed copy ends the pass.
    for (;;) {
        ChosenFile chosen = m_system.AskForFile(prompt, name, filter);
        if (!chosen.chosen) return Fail(IDS_FILE_CANCELLED, name);
        // Only the last part of the path counts, so the file may come from any folder and differ
        // in ASCII case; the copy still gets the spelling of `name`.
        if (!EqualsIgnoringCase(LastPartOf(chosen.path), name)) {
            m_system.ShowError(m_title, FormatText(Text(IDS_WRONG_FILE), name));
            continue;
        }
        if (m_system.CopyFileReplacing(chosen.path, target)) return true;
        m_system.ShowError(m_title, FormatText(Text(IDS_COPY_FAILED), chosen.path, target));
        return false;
    }
}

int Pass::Run() {
    std::vector<std::string> copyList{"iconv.dll"};
    std::string installationName;
    if (m_system.AskYesNo(m_title, Text(IDS_MODE_QUESTION))) {
        copyList.push_back("bsfilter.exe");
        installationName = "Tolvane";
    } else {
        copyList.push_back("bsfilter");
        installationName = "TolvaneSc";
    }

    std::string folder = FolderOf(m_system.OwnFileName());
    m_system.SetCurrentFolder(folder);
    // Tested before anything is created or copied, so a missing file ends the pass with the
    // plug-in folder untouched.
    if (!RequiredFilesPresent(folder)) return 1;

    std::string pluginFolder = folder + "\\" + PluginFolderName;
    if (!MakePluginFolder(pluginFolder)) return 1;
    for (const std::string& name : copyList) {
        if (!PlaceFile(pluginFolder + "\\" + name, name)) return 1;
    }

    std::string commandLine = std::string(HostInstaller) + " " + installationName;
    if (!m_system.StartProcess(commandLine, folder)) {
        Fail(IDS_START_FAILED, commandLine);
        return 1;
    }
    return 0;
}

}  // namespace

int InstallerMain(InstallerSystem& system) {
    return Pass(system).Run();
}

}  // namespace installer
