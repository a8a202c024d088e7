#include "DllMain.h"
#include "ui/ScriptedUserInterface.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

// Linux has no loader hook that can refuse a load: the host calls these right
// after loading the library and before unloading it, with DllMain's meaning.
//
// Linux has no windows either: the scripted user interface stands in for
// them, configured from the environment, and writes its transcript to
// standard output, one line per event:
//   TOLVANE_UI_SCRIPT        answers for the message boxes in order ("ok,cancel,yes,no")
//   TOLVANE_UI_CANCEL_AFTER  press cancel once the progress dialog has shown this many steps
//   TOLVANE_UI_FOLDERS       answers for the folder choosers in order ("ok>Main>Inbox,cancel,ok")
//   TOLVANE_UI_REPORT        the buttons pressed in the one-message test's reports ("ok,notspam,addsender")

namespace {

std::unique_ptr<ui::ScriptedUserInterface> g_scriptedUserInterface;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void InstallScriptedUserInterface() {
    const std::string cancelAfter = Environment("TOLVANE_UI_CANCEL_AFTER");
    g_scriptedUserInterface = std::make_unique<ui::ScriptedUserInterface>(
        ui::ScriptedUserInterface::ParseAnswers(Environment("TOLVANE_UI_SCRIPT")),
        cancelAfter.empty() ? -1 : std::atoi(cancelAfter.c_str()), [](const std::string& line) {
            std::printf("ui: %s\n", line.c_str());
            std::fflush(stdout);
        });
    g_scriptedUserInterface->SetFolderChooserAnswers(
        ui::ScriptedUserInterface::ParseFolderChooserAnswers(Environment("TOLVANE_UI_FOLDERS")));
    g_scriptedUserInterface->SetReportAnswers(
        ui::ScriptedUserInterface::ParseReportAnswers(Environment("TOLVANE_UI_REPORT")));
    ui::Install(g_scriptedUserInterface.get());
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int TolvaneProcessAttach(void* ownModule) {
    InstallScriptedUserInterface();
    return OnProcessAttach(ownModule) ? 1 : 0;
}

extern "C" __attribute__((visibility("default"))) void TolvaneProcessDetach() {
    OnProcessDetach();
    ui::Install(nullptr);
    g_scriptedUserInterface.reset();
}
