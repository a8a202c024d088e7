// hostsim: a stand-in for the mail client that loads the plug-in and drives
// it. kUsage below, which hostsim prints when its arguments are wrong, lists
// every verb, option and watch-script line it takes.

#include "FolderNames.h"
#include "HostState.h"
#include "HostPlatform.h"
#include "HostWindow.h"
#include "MailActions.h"
#include "Mailboxes.h"
#include "MenuVerbs.h"
#include "SetupVerb.h"
#include "MimeDecode.h"

#include "CallingConvention.h"
#include "host/FilterAction.h"
#include "host/PlugInInfo.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const char kUsage[] = R"(usage: hostsim [options] VERB ...

Verbs:
  info PLUGIN                       load the plug-in, print its information record
  receive PLUGIN MAILBOX MESSAGE... receive message files into a mailbox: the
                                    plug-in's filter judges each, and its action is
                                    carried out
  send PLUGIN MESSAGE               send a message file (the plug-in sees it first)
  view                              print the mailboxes, folders and messages
  menu PLUGIN [MESSAGE...]          build the message list's context menu with the
                                    plug-in's items and print it, each item's state
                                    for the selection
  command PLUGIN ITEM [MESSAGE...]  run the plug-in's menu item ITEM (its position
                                    among the submenu's commands, from 1, or its
                                    text) on the selection
  setup PLUGIN                      open the plug-in's settings (BKC_OnPlugInSetup)
                                    with the host's main window as parent
  decode TEXT                       print what BKA_MIMEHeader makes of a header text
  folder-names FOLDER...            print what BKA_GetFolderDisplayName answers for
                                    each folder path (relative to the data folder,
                                    "\" separators)

A MESSAGE is a message file, or a folder whose message files are all selected,
in name order; the selection is in the order given, and its first message is
the current one. Calls that change messages print "host:" lines. Each verb
that loads the plug-in ends as the host quits: BKC_OnExit, then it is freed.

Options (each takes a value):
  --data FOLDER           the host's data folder (reported as given, in the
                          host's path form)
  --version TEXT          the host's version text
  --mailbox TEXT          the current mailbox the host reports ("Main.mb\")
  --hide BKA_NAME         hide one of the host's functions from the plug-in
                          (repeatable)
  --unset-env NAME        remove an environment variable before loading
  --calls FILE            append the name of every host function called to FILE
  --show-env NAME         print an environment variable once the plug-in is loaded
  --initial-action N      the action code the host hands to the filter (default -1)
  --retrieve-end on|off   `receive` ends as a retrieval does, with
                          BKC_OnFinishRetrieve(number of messages) (default off)
  --minutes N             before the host quits, BKC_OnEveryMinute N times
                          (default 0)
  --menu-kind N           the menu kind the host builds for `menu` (default 1,
                          the message list's)
  --undeliverable MESSAGE the host cannot deliver this selected message's source
                          (repeatable)
  --watch SCRIPT          Windows: show the host's main window (the one the
                          plug-in is given), run the verb from its message loop,
                          and answer the plug-in's windows as SCRIPT says; each
                          is printed as "window: ..."

Watch-script lines, one window each, in the order the plug-in shows them ("#"
lines and empty lines are skipped):
  box ok|cancel|yes|no|close [shot]
                               a message box: press the button or its close box
                               (with "shot", take a screenshot of it first)
  menu                         the context menu of `menu`: open the plug-in's
                               submenu, take a screenshot, dismiss it
  progress cancel|close|none   the progress dialog: press cancel, its close box
                               or nothing, then follow it until it closes
  report ok|notspam|addsender  the one-message test's report: print its text and
                               styles, take a screenshot, press OK, "Not spam"
                               or "add the sender to the white list"
  sheet ok|cancel [pages]      the settings sheet (with "pages", show and read
                               each page first): press OK or Cancel
)";

// The text goes to stderr, so stdout holds only what verbs print. The 2 lets a calling script tell
// a wrong command line from a verb that failed with 1.
int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// The `--data` folder in the form file functions take; `Host().dataFolder` holds the same folder
// in the host's path form. Stays empty when the option is not given.
std::filesystem::path g_dataFolder;
// Copied into a fresh variable for each filter call, so an action left by one call never reaches
// the next.
int g_initialAction = -1;
bool g_retrieveEnd = false;
// Read by `Quit`, so the minute calls happen for every verb that loads the plug-in, after the
// verb's own work.
int g_minutes = 0;

// Loads the plug-in, or says why not; null when refused.
hostsim::Plugin* Load(const std::string& pluginPath) {
    std::string error;
    hostsim::Plugin* plugin = hostsim::LoadPlugin(pluginPath, error);
    // The refusal goes to stdout as a result of the run, and callers return 1 on null without
    // calling `Quit`, as there is nothing to unload.
    if (!plugin) std::printf("load refused: %s\n", error.c_str());
    return plugin;
}

// The host quits: it tells the plug-in (BKC_OnExit), then frees it.
void Quit(hostsim::Plugin* plugin) {
    using ExitCallback = int(TOLVANE_HOST_CALL*)();
    // The minute callback shares the exit callback's type because both take nothing and return an
    // int. Both are optional: a null here skips the loop, and a count of zero or less makes no
    // call.
    auto minute = reinterpret_cast<ExitCallback>(hostsim::FindCallback(plugin, "BKC_OnEveryMinute"));
    for (int i = 0; minute && i < g_minutes; ++i) {
        std::printf("BKC_OnEveryMinute\n");
        // Flushed before the call so this line is already out when the plug-in starts to run,
        // whatever it prints or however it ends.
        std::fflush(stdout);
        minute();
    }
    auto onExit = reinterpret_cast<ExitCallback>(hostsim::FindCallback(plugin, "BKC_OnExit"));
    if (onExit) onExit();
    // Must come last: the callback pointers above point into the library and `plugin` is not to be
    // used after this.
    hostsim::UnloadPlugin(plugin);
}

using FilterCallback = int(TOLVANE_HOST_CALL*)(const char* message, const char* mailbox, int* action, char** param);
using SendCallback = int(TOLVANE_HOST_CALL*)(const char* message);

// One message through the filter, calling again at once while it asks to
// (return 3), carrying out each action on `text`, `destination` and `read`:
// a move to a folder, the read mark, an added header line. Prints the calls.
void FilterOne(FilterCallback filter, const std::string& mailboxText, std::string& text, std::string& destination,
               bool& read) {
    // At most four calls, so a plug-in that keeps asking for another cannot hold the host in an
    // endless loop. When the fourth still asks, the results gathered so far stand.
    for (int call = 0; call < 4; ++call) {
        int action = g_initialAction;
        char* param = nullptr;
        // The filter sees `text` as the earlier calls left it, including header lines they added.
        // `mailboxText` stays the same throughout.
        const int result = filter(text.c_str(), mailboxText.c_str(), &action, &param);
        // Copied so the value outlives the `free` below. A null parameter becomes an empty text,
        // which is why the read-mark test needs no null check while the move and header tests look
        // at `param` itself.
        const std::string value = param ? param : "";
        std::printf(" return %d action %d", result, action);
        if (param) std::printf(" [%s]", value.c_str());
        std::printf(";");
        // A later move replaces an earlier one. A folder relative to the mailbox is made whole:
        // `\Spam\` for `Main.mb\` becomes `Main.mb\Spam\`.
        if (action == FilterActionMove && param) destination = hostsim::WholeFolderPath(mailboxText, value);
        // `read` is only ever switched on here; no action clears it, so a message that came in as
        // read stays read.
        if (action == FilterActionMarkRead && value == "R") read = true;
        // New lines go on top. If one call adds `X-A: 1` and the next `X-B: 2`, the text starts
        // with `X-B`, then `X-A`, then the old headers.
        if (action == FilterActionAddHeader && param) text = value + "\r\n" + text;
        // The host owns the parameter once the filter returns, so the plug-in must allocate it
        // with the `malloc` this `free` belongs to. Null is fine.
        std::free(param);
        if (result != kFilterCallAgain) break;
    }
}

// Builds one output line in three parts: the file name here, the calls in `FilterOne`, then the
// destination. The input file is only read; the mailbox gets a new file with the filtered text.
void ReceiveOne(FilterCallback filter, const std::string& mailbox, const std::filesystem::path& file) {
    std::string text = hostsim::ReadFile(file);
    // `mailbox` comes without its final separator: `Main.mb` gives `Main.mb\`, and the default
    // destination becomes `Main.mb\!!!!Inbox\`. That is where the message lands unless the filter
    // asks for a move.
    const std::string mailboxText = mailbox + "\\";
    std::string destination = mailboxText + hostsim::kInboxFolder + "\\";
    bool read = false;
    std::printf("%s:", file.filename().string().c_str());
    FilterOne(filter, mailboxText, text, destination, read);
    hostsim::StoreMessage(hostsim::FolderOf(g_dataFolder, mailboxText, destination), file.filename().string(), text,
                          read);
    std::printf(" -> %s %s\n", destination.c_str(), read ? "read" : "unread");
}

// The host's "FilterSelected": each selected message, where it is stored,
// through the plug-in's filter, the actions carried out on the stored file.
void FilterSelection(hostsim::Plugin* plugin) {
    auto filter = reinterpret_cast<FilterCallback>(hostsim::FindCallback(plugin, "BKC_OnBeforeFilter2"));
    if (!filter) return;
    for (const std::string& id : Host().selection) {
        const std::filesystem::path file = id;
        // The selection is not updated when a message moves, so an id can name a file that an
        // earlier pass has taken elsewhere. Such ids are skipped.
        if (!std::filesystem::exists(file)) continue;
        std::string text = hostsim::ReadFile(file);
        const std::string original = text;
        const std::string mailboxText = hostsim::MailboxOf(g_dataFolder, file);
        // Empty means no move was asked for. Unlike in `ReceiveOne` there is no inbox default,
        // since the message already has a place.
        std::string destination;
        // Starts from the stored mark, because `SetRead` below writes whatever `read` holds;
        // starting from false would drop the mark of a message already read.
        bool read = hostsim::ReadFile(file.string() + ".flags") == "R";
        std::printf("filter %s:", file.filename().string().c_str());
        FilterOne(filter, mailboxText, text, destination, read);
        // Only a changed text is written back, so a message the filter leaves alone keeps its file
        // untouched.
        if (text != original) std::ofstream(file, std::ios::binary) << text;
        // Has to run before the move: `MoveMessage` reads the `.flags` file beside the old path
        // and carries the mark along. Afterwards it would leave a mark beside a file that is gone.
        hostsim::SetRead(file, read);
        if (!destination.empty()) hostsim::MoveMessage(file, hostsim::FolderOf(g_dataFolder, mailboxText, destination));
        std::printf(" -> %s %s\n", destination.empty() ? "(stays)" : destination.c_str(), read ? "read" : "unread");
        std::fflush(stdout);
    }
}

// A missing filter callback stores nothing and gives 1, but the finish callback and `Quit` still
// run.
int Receive(const std::string& pluginPath, const std::string& mailbox, const std::vector<std::string>& files) {
    hostsim::Plugin* plugin = Load(pluginPath);
    if (!plugin) return 1;
    auto filter = reinterpret_cast<FilterCallback>(hostsim::FindCallback(plugin, "BKC_OnBeforeFilter2"));
    if (filter) {
        for (const std::string& file : files) ReceiveOne(filter, mailbox, hostsim::ToNativePath(file));
    }
    using FinishCallback = int(TOLVANE_HOST_CALL*)(int);
    auto finish = reinterpret_cast<FinishCallback>(hostsim::FindCallback(plugin, "BKC_OnFinishRetrieve"));
    // The number handed over is that of the files named on the command line, whatever the filter
    // did with each. It comes after the last message and before the minute and exit calls.
    if (g_retrieveEnd && finish) {
        std::printf("BKC_OnFinishRetrieve(%d)\n", static_cast<int>(files.size()));
        std::fflush(stdout);
        finish(static_cast<int>(files.size()));
    }
    Quit(plugin);
    return filter ? 0 : 1;
}

int Send(const std::string& pluginPath, const std::string& file) {
    hostsim::Plugin* plugin = Load(pluginPath);
    if (!plugin) return 1;
    auto send = reinterpret_cast<SendCallback>(hostsim::FindCallback(plugin, "BKC_OnSend"));
    // The text from `ReadFile` is a temporary that lives until the whole `printf` statement ends,
    // so the pointer is valid during the call but not after it. The callback's answer is printed
    // only; it does not alter the exit code.
    if (send) std::printf("%s: BKC_OnSend returned %d\n", file.c_str(), send(hostsim::ReadFile(hostsim::ToNativePath(file)).c_str()));
    Quit(plugin);
    return send ? 0 : 1;
}

// Filled by `--show-env` and printed by `ShowInfo` alone; other verbs ignore it.
std::vector<std::string> g_shownVariables;
int g_menuKind = 1;

// Selects the messages in the order given; a folder adds its message files in name order.
void Select(const std::vector<std::string>& messages) {
    for (const std::string& message : messages) {
        const std::filesystem::path path = hostsim::ToNativePath(message);
        if (!std::filesystem::is_directory(path)) {
            // Taken as given, without checking that the file exists. The same message named twice
            // is selected twice.
            Host().selection.push_back(path.string());
            continue;
        }
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            const std::string name = entry.path().filename().string();
            // Leaves out the read marks stored beside messages. The length test comes first
            // because `size() - 6` would wrap around for a shorter name and `compare` would throw.
            if (entry.is_regular_file() && name.size() >= 6 && name.compare(name.size() - 6, 6, ".flags") == 0) continue;
            if (entry.is_regular_file()) files.push_back(entry.path().string());
        }
        // Directory iteration has no fixed order, so sorting keeps the output repeatable. Each
        // folder is sorted by itself: arguments `z.eml` and a folder holding `b` and `a` select
        // `z.eml`, `a`, `b`. Subfolders are not entered.
        std::sort(files.begin(), files.end());
        Host().selection.insert(Host().selection.end(), files.begin(), files.end());
    }
}

// Serves two verbs: a null `item` prints the menu, otherwise that item is run. The selection is
// made before the load, so it is in place before any plug-in code runs. `--menu-kind` matters only
// for printing.
int Menu(const std::string& pluginPath, const std::string* item, const std::vector<std::string>& messages) {
    Select(messages);
    hostsim::Plugin* plugin = Load(pluginPath);
    if (!plugin) return 1;
    Host().filterSelected = [plugin] { FilterSelection(plugin); };
    const bool done = item ? hostsim::RunMenuCommand(plugin, *item) : hostsim::PrintContextMenu(plugin, g_menuKind);
    // The function holds the plug-in pointer, so it is cleared before `Quit` unloads the library;
    // `BKA_Command` calls it only while it is set.
    Host().filterSelected = nullptr;
    Quit(plugin);
    return done ? 0 : 1;
}

int Setup(const std::string& pluginPath) {
    hostsim::Plugin* plugin = Load(pluginPath);
    if (!plugin) return 1;
    const bool done = hostsim::RunPluginSetup(plugin);
    Quit(plugin);
    return done ? 0 : 1;
}

int ShowInfo(const std::string& pluginPath) {
    hostsim::Plugin* plugin = Load(pluginPath);
    if (!plugin) return 1;
    using InfoCallback = int(TOLVANE_HOST_CALL*)(PlugInInfo*);
    auto info = reinterpret_cast<InfoCallback>(hostsim::FindCallback(plugin, "BKC_OnPlugInInfo"));
    if (!info) {
        std::printf("no BKC_OnPlugInInfo\n");
        Quit(plugin);
        return 1;
    }
    PlugInInfo record;
    // Filled with a non-zero pattern first, so a field the plug-in leaves alone does not pass for
    // an empty one. The four texts printed below must therefore all be set by the callback.
    std::memset(&record, 0x55, sizeof record);
    info(&record);
    std::printf("name: %s\nvendor: %s\nversion: %s\ndescription: %s\n", record.name, record.vendor, record.version,
                record.description);
    for (const std::string& name : g_shownVariables) {
        // Read after the plug-in has loaded and filled its record, so changes it made to the
        // environment by then show up here.
        std::printf("env %s: %s\n", name.c_str(), hostsim::GetEnvironment(name).c_str());
    }
    Quit(plugin);
    return 0;
}

}  // namespace

int RunVerb(const std::vector<std::string>& args, std::size_t i);

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string watchScript;
    std::size_t i = 0;
    // Options end at the first argument without a leading `--`. With `--data D view`, the pass at
    // 0 takes `D` as its value and `i` stops at 2, on `view`.
    for (; i < args.size() && args[i].rfind("--", 0) == 0; ++i) {
        const std::string& option = args[i];
        if (i + 1 >= args.size()) return Usage();
        // The next argument is the value whatever it looks like, even if it starts with `--`. This
        // step and the loop's own move `i` past both.
        const std::string& value = args[++i];
        if (option == "--data") {
            Host().dataFolder = hostsim::ToHostPath(value);
            g_dataFolder = hostsim::ToNativePath(value);
            Host().dataPath = g_dataFolder;
        } else if (option == "--mailbox") {
            Host().currentMailbox = value;
        } else if (option == "--version") {
            Host().version = value;
        } else if (option == "--hide") {
            // Takes effect at once, and so before any verb loads the plug-in and it looks the
            // function up. A misspelled name stops the run instead of going unnoticed.
            if (!hostsim::HideExport(value.c_str())) {
                std::fprintf(stderr, "hostsim: cannot hide %s\n", value.c_str());
                return 2;
            }
        } else if (option == "--unset-env") {
            hostsim::UnsetEnvironment(value);
        } else if (option == "--initial-action") {
            // `atoi` gives 0 for text that is no number, so a mistyped value is not reported; the
            // same goes for `--minutes` and `--menu-kind`.
            g_initialAction = std::atoi(value.c_str());
        } else if (option == "--retrieve-end") {
            if (value != "on" && value != "off") return Usage();
            g_retrieveEnd = value == "on";
        } else if (option == "--minutes") {
            g_minutes = std::atoi(value.c_str());
        } else if (option == "--show-env") {
            g_shownVariables.push_back(value);
        } else if (option == "--menu-kind") {
            g_menuKind = std::atoi(value.c_str());
        } else if (option == "--undeliverable") {
            // Goes through the same path conversion as the selected messages in `Select`, so that
            // both name a file in the same form.
            Host().undeliverable.insert(hostsim::ToNativePath(value));
        } else if (option == "--calls") {
            Host().callLogPath = value;
        } else if (option == "--watch") {
            watchScript = hostsim::ToNativePath(value);
        } else {
            return Usage();
        }
    }
    if (watchScript.empty()) return RunVerb(args, i);
    // The window comes before the watcher and on this thread, because `RunFromMessageLoop` below
    // serves that window's messages here.
    Host().mainWindow = hostsim::CreateMainWindow();
    std::string error;
    if (!hostsim::StartWindowWatcher(watchScript, error)) {
        std::fprintf(stderr, "hostsim: %s\n", error.c_str());
        return 2;
    }
    // The lambda may hold `args` and `i` by reference since this call returns only when the loop
    // has ended. The watcher is stopped after that, once the verb has shown all its windows.
    const int result = hostsim::RunFromMessageLoop([&] { return RunVerb(args, i); });
    hostsim::StopWindowWatcher();
    return result;
}

int RunVerb(const std::vector<std::string>& args, std::size_t i) {
    // `i` never exceeds `args.size()`, so this cannot wrap. With no verb it is 0, and each test
    // below fails on the count before `args[i]` is read.
    const std::size_t count = args.size() - i;
    if (count == 1 && args[i] == "view") {
        hostsim::PrintMailboxTree(g_dataFolder);
        return 0;
    }
    if (count == 2 && args[i] == "decode") {
        std::string decoded, charset;
        // `charset` is filled by the decoder but not printed.
        if (!hostsim::DecodeMimeHeader(args[i + 1], decoded, charset)) {
            std::printf("undecodable\n");
            return 1;
        }
        std::printf("%s\n", decoded.c_str());
        return 0;
    }
    if (count >= 1 && args[i] == "folder-names") {
        for (std::size_t j = i + 1; j < args.size(); ++j) {
            std::string name;
            const bool named = hostsim::FolderDisplayName(g_dataFolder, args[j], name);
            // The brackets here are added around the answer, so `Main.mb\` prints as `[Main]` and
            // a folder shows two pairs, as in `[[Main] 受信箱/Spam]`. A path without a name prints
            // `none` and does not change the exit code.
            std::printf("%s -> %s\n", args[j].c_str(), named ? ("[" + name + "]").c_str() : "none");
        }
        return 0;
    }
    if (count == 2 && args[i] == "info") return ShowInfo(args[i + 1]);
    if (count == 3 && args[i] == "send") return Send(args[i + 1], args[i + 2]);
    if (count == 2 && args[i] == "setup") return Setup(args[i + 1]);
    // Messages are optional here, so an empty selection can be tried. For `menu P a b` the count
    // is 4 and the messages start at `i + 2`; `command` has its item in between and starts at `i +
    // 3`.
    if (count >= 2 && args[i] == "menu") {
        return Menu(args[i + 1], nullptr, std::vector<std::string>(args.begin() + i + 2, args.end()));
    }
    if (count >= 3 && args[i] == "command") {
        return Menu(args[i + 1], &args[i + 2], std::vector<std::string>(args.begin() + i + 3, args.end()));
    }
    // Needs at least one message, so the verb, plug-in, mailbox and first file make 4. With fewer,
    // control falls through to the usage text.
    if (count >= 4 && args[i] == "receive") {
        return Receive(args[i + 1], args[i + 2], std::vector<std::string>(args.begin() + i + 3, args.end()));
    }
    return Usage();
}
