#pragma once

#include "host/HostInterface.h"

#include <string>
#include <vector>

namespace testing_support {

/// The host table for tests of the commands: a selection of messages (each a
/// source text, or one the host cannot deliver), a main window, and the
/// commands registered with it. Installs itself into g_host for its lifetime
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

    std::vector<Registered> registered;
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
    };
    std::vector<Message> m_selection;
    HostInterface m_saved;
};

}  // namespace testing_support
