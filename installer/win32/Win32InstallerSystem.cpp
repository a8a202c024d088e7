/*
 * Turns each request of the installer's system interface into ANSI Win32 calls and reduces the
 * outcome to a bool, a text or a small value. Error codes are not passed on, so a caller learns
 * that a step failed but not why.
 */
#include "win32/Win32InstallerSystem.h"

#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include <vector>

namespace installer {

std::string Win32InstallerSystem::LoadText(int id) {
    char text[2048];
    int length = LoadStringA(GetModuleHandleA(nullptr), id, text, sizeof text);
    // Building from the returned length keeps zero bytes inside the text, which a file dialog's
    // filter needs between its parts. An id without a text gives the empty string.
    return std::string(text, length > 0 ? length : 0);
}

unsigned Win32InstallerSystem::UserInterfaceLanguage() {
    LANGID language = GetUserDefaultUILanguage();
    return language != 0 ? language : GetUserDefaultLangID();
}

bool Win32InstallerSystem::AskYesNo(const std::string& title, const std::string& text) {
    return MessageBoxA(nullptr, text.c_str(), title.c_str(), MB_YESNO | MB_ICONINFORMATION) == IDYES;
}

void Win32InstallerSystem::ShowError(const std::string& title, const std::string& text) {
    MessageBoxA(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
}

ChosenFile Win32InstallerSystem::AskForFile(const std::string& prompt, const std::string& expectedName,
                                            const std::string& filter) {
    std::vector<char> file(MAX_PATH * 4, '\0');
    // Fills at most 1039 of the 1040 bytes, so a zero from the vector's fill still ends the
    // suggested name.
    expectedName.copy(file.data(), file.size() - 1);
    char documents[MAX_PATH] = "";
    bool haveDocuments = SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents));

    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = GetDesktopWindow();
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = haveDocuments ? documents : nullptr;
    dialog.lpstrTitle = prompt.c_str();
    dialog.Flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;

    ChosenFile chosen;
    if (GetOpenFileNameA(&dialog)) {
        chosen.chosen = true;
        chosen.path = file.data();
    }
    return chosen;
}

std::string Win32InstallerSystem::OwnFileName() {
    char name[2600];
    DWORD length = GetModuleFileNameA(nullptr, name, sizeof name);
    // A name that does not fit returns the full buffer size and a failure returns 0; both give the
    // empty string, never a cut path.
    return std::string(name, length < sizeof name ? length : 0);
}

bool Win32InstallerSystem::SetCurrentFolder(const std::string& folder) {
    return SetCurrentDirectoryA(folder.c_str()) != 0;
}

PathKind Win32InstallerSystem::GetPathKind(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::Missing;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::Folder : PathKind::File;
}

bool Win32InstallerSystem::CreateFolder(const std::string& path) {
    // Makes the last folder of the path only: a missing parent, or a folder that already exists,
    // gives false.
    return CreateDirectoryA(path.c_str(), nullptr) != 0;
}

bool Win32InstallerSystem::CopyFileReplacing(const std::string& from, const std::string& to) {
    return CopyFileA(from.c_str(), to.c_str(), FALSE) != 0;
}

bool Win32InstallerSystem::StartProcess(const std::string& commandLine, const std::string& currentFolder) {
    // CreateProcessA wants a writable, zero-terminated line, hence the copy. With no application
    // name passed, the program is the line's first token, so a program path with spaces must come
    // quoted.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE,
                        CREATE_NEW_CONSOLE | CREATE_NEW_PROCESS_GROUP | CREATE_DEFAULT_ERROR_MODE, nullptr,
                        currentFolder.c_str(), &startup, &process)) {
        return false;
    }
    // Closing the handles does not end the process; true means started, not finished.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

}  // namespace installer
