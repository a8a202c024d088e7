/*
 * Finds the program registered to open a file type and starts command lines without waiting for
 * them. Callers reach both through the Programs interface that NativePrograms returns.
 */
#include "platform/Programs.h"

#include <windows.h>
#include <shlwapi.h>

#include <vector>

namespace platform {

namespace {

class Win32Programs : public Programs {
public:
    std::string FindAssociatedProgram(const std::string& extension) override {
        char program[1040] = {};
        DWORD size = sizeof program;
        // With ASSOCF_NOTRUNCATE a path too long for the buffer is an error, not a cut path.
        if (AssocQueryStringA(ASSOCF_NOTRUNCATE, ASSOCSTR_EXECUTABLE, extension.c_str(), "open", program, &size) !=
            S_OK) {
            return {};
        }
        return program;
    }

    bool StartProgram(const std::string& commandLine, const std::string& currentFolder) override {
        // CreateProcessA takes a non-const command line, hence the writable, terminated copy.
        std::vector<char> line(commandLine.begin(), commandLine.end());
        line.push_back('\0');
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE,
                            CREATE_NEW_PROCESS_GROUP | CREATE_DEFAULT_ERROR_MODE, nullptr,
                            currentFolder.empty() ? nullptr : currentFolder.c_str(), &startup, &process)) {
            return false;
        }
        // Closing the handles doesn't end the new process; it only gives up our hold on it.
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return true;
    }
};

}  // namespace

// Built on the first call and shared by all callers.
Programs& detail::NativePrograms() {
    static Win32Programs programs;
    return programs;
}

}  // namespace platform
