#pragma once

#include "host/HostInterface.h"

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

/// The host table for tests of the commands: a selection of messages (each a
/// source text, or one the host cannot deliver; the first is the current
/// message), a main window, the current mailbox, the commands registered with
/// it, memory for the texts the plug-in hands it, and a record of the calls
/// that change messages or the selection. Installs itself into g_host for its lifetime
/// and puts the old table back at the end; one at a time.
class FakeHost {
public:
    struct Registered {
        std::string text;
        int target = 0;
        HostCommandCallback command = nullptr;
        HostUICallback enabling = nullptr;
    };

    FakeHost();
    ~FakeHost();
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    /// Adds a message to the selection; its id is "mail" and its position.
    void Select(const std::string& source);
    /// Adds a message whose source the host cannot deliver.
    void SelectUndeliverable();
    void ClearSelection() { m_selection.clear(); }

    static void* MainWindow();
    /// The command id the host hands out for the `index`-th registration.
    static unsigned CommandId(std::size_t index);

    /// The source of a selected message as it is now (written back or not).
    const std::string& Source(std::size_t index) const { return m_selection[index].source; }

    std::vector<Registered> registered;
    /// What BKA_GetCurrentMailBox answers.
    std::string currentMailbox = "Main.mb\\";
    /// One line per call, in order: "SetSource mail0", "SetStatus mail0 1 0",
    /// "MoveMessages mail0|mail2 -> FOLDER copy=0", "SetSel mail1 on|off",
    /// "Command FilterSelected".
    std::vector<std::string> calls;
    /// What "FilterSelected" does besides being recorded: the host's filtering
    /// of each message the last SetSel calls left selected, given its source.
    std::function<void(const std::string& source)> filter;
    /// How many GetNextMail calls, source texts handed out and freed.
    int nextMailCalls = 0;
    int sourcesGiven = 0;
    int sourcesFreed = 0;

private:
    friend struct FakeHostCalls;
    struct Message {
        std::string id;
        std::string source;
        bool deliverable;
        bool selected = false;
    };
    std::vector<Message> m_selection;
    HostInterface m_saved;
};

/// The host's display names of its folders (BKA_GetFolderDisplayName, the
/// names released through BKA_Free) by folder path relative to the data
/// folder ("Main.mb\!!!!Inbox\"); a path without a name gets none. Installs
/// its two functions into `host` for its lifetime and puts the old ones back
/// at the end; one at a time.
class FakeDisplayNames {
public:
    explicit FakeDisplayNames(HostInterface& host);
    ~FakeDisplayNames();
    FakeDisplayNames(const FakeDisplayNames&) = delete;
    FakeDisplayNames& operator=(const FakeDisplayNames&) = delete;

    std::map<std::string, std::string> names;
    /// Every folder asked for, in order.
    std::vector<std::string> asked;
    /// Names handed out and not yet released.
    std::atomic<int> unreleased{0};

private:
    friend struct FakeDisplayNameCalls;
    HostInterface& m_host;
    BkaGetFolderDisplayName m_savedGet;
    BkaFree m_savedFree;
};

}  // namespace testing_support
