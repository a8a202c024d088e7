/*
 * Replaces entries of the host's function table for the life of a FakeHost, so that code calling
 * the host works on a scripted selection of messages and leaves a log of what it asked for. The
 * table's functions get no object argument, so they reach their fake through a file-wide pointer
 * that the constructor sets and the destructor clears. FakeDisplayNames does the same for folder
 * names, on the table it is given. Texts are handed out as malloc'ed copies and counted, so a test
 * can tell whether they were given back.
 */
#include "support/FakeHost.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace testing_support {

namespace {
// One FakeHost at a time: a second would take over this pointer and leave it null when destroyed.
FakeHost* g_fake = nullptr;
constexpr unsigned kFirstCommandId = 5000;
}  // namespace

struct FakeHostCalls {
    // Walks the selection by position, the caller passing back the last result as `start`. With
    // two messages, -1 gives 0, 0 gives 1 and 1 gives -1, so a full walk adds three to
    // nextMailCalls.
    static int TOLVANE_HOST_CALL GetNextMail(int start, char* mailId, int size, int) {
        ++g_fake->nextMailCalls;
        const std::size_t next = start < 0 ? 0 : static_cast<std::size_t>(start) + 1;
        if (next >= g_fake->m_selection.size()) return -1;
        std::snprintf(mailId, static_cast<std::size_t>(size), "%s", g_fake->m_selection[next].id.c_str());
        return static_cast<int>(next);
    }

    // The id is "mail" and the message's position; null for an id that names none.
    static FakeHost::Message* Find(const char* mailId) {
        if (!mailId || std::strncmp(mailId, "mail", 4) != 0) return nullptr;
        const std::size_t index = std::strtoul(mailId + 4, nullptr, 10);
        if (index >= g_fake->m_selection.size()) return nullptr;
        return &g_fake->m_selection[index];
    }

    // Without an id, the current message: the first of the selection.
    static char* TOLVANE_HOST_CALL GetSource(const char* mailId) {
        const FakeHost::Message* found = Find(mailId ? mailId : "mail0");
        if (!found) return nullptr;
        const FakeHost::Message& message = *found;
        // Refused before the count, so sourcesGiven holds only texts that the caller has to
        // release.
        if (!message.deliverable) return nullptr;
        ++g_fake->sourcesGiven;
        char* text = static_cast<char*>(std::malloc(message.source.size() + 1));
        std::memcpy(text, message.source.c_str(), message.source.size() + 1);
        return text;
    }

    // The call is logged even when the id names no message; otherwise a later GetSource returns
    // the new text.
    static void TOLVANE_HOST_CALL SetSource(const char* mailId, const char* source) {
        g_fake->calls.push_back(std::string("SetSource ") + mailId);
        if (FakeHost::Message* message = Find(mailId)) message->source = source;
    }

    static int TOLVANE_HOST_CALL SetStatus(const char* mailId, unsigned set, unsigned reset) {
        g_fake->calls.push_back(std::string("SetStatus ") + mailId + " " + std::to_string(set) + " " +
                                std::to_string(reset));
        return 0;
    }

    static int TOLVANE_HOST_CALL MoveMessages(const char* mailIds, const char* folder, int copy) {
        g_fake->calls.push_back(std::string("MoveMessages ") + mailIds + " -> " + folder + " copy=" +
                                std::to_string(copy));
        return 1;
    }

    static void TOLVANE_HOST_CALL SetSel(const char* mailId, int select) {
        g_fake->calls.push_back(std::string("SetSel ") + mailId + (select ? " on" : " off"));
        if (FakeHost::Message* message = Find(mailId)) message->selected = select != 0;
    }

    static void TOLVANE_HOST_CALL Command(void*, const char* command) {
        g_fake->calls.push_back(std::string("Command ") + command);
        // The filter runs inside this call, in selection order, and only on messages that SetSel
        // has switched on, since new ones start unselected.
        if (std::strcmp(command, "FilterSelected") != 0 || !g_fake->filter) return;
        for (const FakeHost::Message& message : g_fake->m_selection) {
            if (message.selected && message.deliverable) g_fake->filter(message.source);
        }
    }

    static const char* TOLVANE_HOST_CALL GetCurrentMailBox() { return g_fake->currentMailbox.c_str(); }

    static void* TOLVANE_HOST_CALL Alloc(unsigned size) { return std::malloc(size); }

    static void TOLVANE_HOST_CALL Free(void* memory) {
        // Memory from Alloc is counted here too, though Alloc itself counts nothing; null is not
        // counted.
        if (memory) ++g_fake->sourcesFreed;
        std::free(memory);
    }

    static int TOLVANE_HOST_CALL GetWindowHandles(void** main, void** tree, void** list, void** view) {
        *main = FakeHost::MainWindow();
        *tree = *list = *view = nullptr;
        return 1;
    }

    static unsigned TOLVANE_HOST_CALL RegisterCommand(const char* text, int target, HostCommandCallback callback) {
        g_fake->registered.push_back({text, target, callback, nullptr});
        return FakeHost::CommandId(g_fake->registered.size() - 1);
    }

    static unsigned TOLVANE_HOST_CALL RegisterUICallback(unsigned command, HostUICallback callback) {
        // Undoes CommandId: 5002 gives index 2. An id below 5000 wraps round to a huge unsigned
        // value, so the one bound check rejects it as well.
        const std::size_t index = command - kFirstCommandId;
        if (index < g_fake->registered.size()) g_fake->registered[index].enabling = callback;
        return 1;
    }
};

FakeHost::FakeHost() : m_saved(g_host) {
    g_fake = this;
    g_host.GetNextMail = &FakeHostCalls::GetNextMail;
    g_host.GetSource = &FakeHostCalls::GetSource;
    g_host.Alloc = &FakeHostCalls::Alloc;
    g_host.Free = &FakeHostCalls::Free;
    g_host.GetWindowHandles = &FakeHostCalls::GetWindowHandles;
    g_host.RegisterCommand = &FakeHostCalls::RegisterCommand;
    g_host.RegisterUICallback = &FakeHostCalls::RegisterUICallback;
    g_host.MIMEHeader = nullptr;
    g_host.SetSource = &FakeHostCalls::SetSource;
    g_host.SetStatus = &FakeHostCalls::SetStatus;
    g_host.MoveMessages = &FakeHostCalls::MoveMessages;
    g_host.SetSel = &FakeHostCalls::SetSel;
    g_host.Command = &FakeHostCalls::Command;
    g_host.GetCurrentMailBox = &FakeHostCalls::GetCurrentMailBox;
}

FakeHost::~FakeHost() {
    g_host = m_saved;
    g_fake = nullptr;
}

void FakeHost::Select(const std::string& source) {
    // The id is built from the size before the push, so the first message is "mail0" and Find can
    // turn the number straight back into its position.
    m_selection.push_back({"mail" + std::to_string(m_selection.size()), source, true, false});
}

void FakeHost::SelectUndeliverable() {
    m_selection.push_back({"mail" + std::to_string(m_selection.size()), std::string(), false, false});
}

void* FakeHost::MainWindow() { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x4242)); }

unsigned FakeHost::CommandId(std::size_t index) { return kFirstCommandId + static_cast<unsigned>(index); }

namespace {
FakeDisplayNames* g_displayNames = nullptr;
}  // namespace

struct FakeDisplayNameCalls {
    // Every request is logged, but only a name that is found raises `unreleased`; Free lowers it,
    // so zero means that all names came back.
    static char* TOLVANE_HOST_CALL Get(const char* folder) {
        g_displayNames->asked.push_back(folder);
        const auto found = g_displayNames->names.find(folder);
        if (found == g_displayNames->names.end()) return nullptr;
        char* text = static_cast<char*>(std::malloc(found->second.size() + 1));
        std::memcpy(text, found->second.c_str(), found->second.size() + 1);
        ++g_displayNames->unreleased;
        return text;
    }

    static void* TOLVANE_HOST_CALL Alloc(unsigned size) { return std::malloc(size); }

    static void TOLVANE_HOST_CALL Free(void* memory) {
        if (memory) --g_displayNames->unreleased;
        std::free(memory);
    }
};

// On a table that a FakeHost has filled, this takes over Free, and sourcesFreed stands still
// meanwhile. Destroy this one first, so that each puts back what it found.
FakeDisplayNames::FakeDisplayNames(HostInterface& host)
    : m_host(host), m_savedGet(host.GetFolderDisplayName), m_savedFree(host.Free) {
    g_displayNames = this;
    host.GetFolderDisplayName = &FakeDisplayNameCalls::Get;
    host.Free = &FakeDisplayNameCalls::Free;
}

FakeDisplayNames::~FakeDisplayNames() {
    m_host.GetFolderDisplayName = m_savedGet;
    m_host.Free = m_savedFree;
    g_displayNames = nullptr;
}

}  // namespace testing_support
