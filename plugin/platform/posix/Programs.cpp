#include "platform/Programs.h"

#include "platform/posix/CommandLine.h"
#include "platform/posix/PathTranslation.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>
#include <vector>

extern char** environ;

namespace platform {

namespace {

class PosixPrograms : public Programs {
public:
    std::string FindAssociatedProgram(const std::string&) override { return {}; }

    bool StartProgram(const std::string& commandLine, const std::string& currentFolder) override {
        std::vector<std::string> arguments = detail::SplitCommandLine(commandLine);
        if (arguments.empty() || arguments[0].empty()) return false;
        for (std::string& argument : arguments) argument = detail::ToNativePath(argument);
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        const std::string folder = detail::ToNativePath(currentFolder);

        posix_spawn_file_actions_t actions;
        posix_spawnattr_t attributes;
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
        // Only the standard descriptors go to the program, in a process group of its own.
        int error = posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        if (!error && !folder.empty()) error = posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        if (!error) error = posix_spawnattr_setpgroup(&attributes, 0);
        if (!error) error = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        pid_t pid = -1;
        if (!error) error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        if (error) return false;
        // Nobody waits for the program; a thread collects it when it ends, so
        // that it does not stay behind as a zombie.
        std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
        return true;
    }
};

}  // namespace

Programs& detail::NativePrograms() {
    static PosixPrograms programs;
    return programs;
}

}  // namespace platform
