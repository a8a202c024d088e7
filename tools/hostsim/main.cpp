// hostsim: a stand-in for the mail client that loads the plug-in and drives it.
//
//   hostsim [options] info PLUGIN     load the plug-in, print its information record, unload
//
// Options:
//   --data FOLDER       the host's data folder (reported as given, in the host's path form)
//   --version TEXT      the host's version text
//   --hide BKA_NAME     hide one of the host's functions from the plug-in (repeatable)
//   --unset-env NAME    remove an environment variable before loading
//   --calls FILE        append the name of every host function called to FILE
//   --show-env NAME     print an environment variable once the plug-in is loaded

#include "HostState.h"
#include "HostPlatform.h"

#include "CallingConvention.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct PlugInInfo {
    char name[80];
    char vendor[80];
    char version[80];
    char description[256];
};

int Usage() {
    std::fprintf(stderr, "usage: hostsim [--data DIR] [--version TEXT] [--hide NAME]... [--unset-env NAME]... "
                         "[--calls FILE] [--show-env NAME]... info PLUGIN\n");
    return 2;
}

std::vector<std::string> g_shownVariables;

int ShowInfo(const std::string& pluginPath) {
    std::string error;
    hostsim::Plugin* plugin = hostsim::LoadPlugin(pluginPath, error);
    if (!plugin) {
        std::printf("load refused: %s\n", error.c_str());
        return 1;
    }
    using InfoCallback = int(TOLVANE_HOST_CALL*)(PlugInInfo*);
    auto info = reinterpret_cast<InfoCallback>(hostsim::FindCallback(plugin, "BKC_OnPlugInInfo"));
    if (!info) {
        std::printf("no BKC_OnPlugInInfo\n");
        hostsim::UnloadPlugin(plugin);
        return 1;
    }
    PlugInInfo record;
    std::memset(&record, 0x55, sizeof record);
    info(&record);
    std::printf("name: %s\nvendor: %s\nversion: %s\ndescription: %s\n", record.name, record.vendor, record.version,
                record.description);
    for (const std::string& name : g_shownVariables) {
        std::printf("env %s: %s\n", name.c_str(), hostsim::GetEnvironment(name).c_str());
    }
    hostsim::UnloadPlugin(plugin);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::size_t i = 0;
    for (; i < args.size() && args[i].rfind("--", 0) == 0; ++i) {
        const std::string& option = args[i];
        if (i + 1 >= args.size()) return Usage();
        const std::string& value = args[++i];
        if (option == "--data") {
            Host().dataFolder = hostsim::ToHostPath(value);
        } else if (option == "--version") {
            Host().version = value;
        } else if (option == "--hide") {
            if (!hostsim::HideExport(value.c_str())) {
                std::fprintf(stderr, "hostsim: cannot hide %s\n", value.c_str());
                return 2;
            }
        } else if (option == "--unset-env") {
            hostsim::UnsetEnvironment(value);
        } else if (option == "--show-env") {
            g_shownVariables.push_back(value);
        } else if (option == "--calls") {
            Host().callLogPath = value;
        } else {
            return Usage();
        }
    }
    if (i + 2 != args.size()) return Usage();
    if (args[i] == "info") return ShowInfo(args[i + 1]);
    return Usage();
}
