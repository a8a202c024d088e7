/*
 * Runs a child process with its standard streams redirected to anonymous pipes. CreateInputPipe
 * and CreateOutputPipe fill a ChildPipes, StartChild passes the child's ends to CreateProcessA and
 * then closes the host's copies, after which the host waits, peeks, reads and asks for the exit
 * code. CloseChild comes last and ends a child that is still running. Handles are kept as integers
 * in ChildPipes and ChildProcess, and a closed one is overwritten with an invalid value. Pipe
 * creation logs its system calls in a trace; the later steps return a SysResult or a wait result.
 */
#include "platform/ChildProcess.h"
#include "platform/ChildRun.h"

#include <windows.h>

#include <vector>

namespace platform {

namespace {

HANDLE ToHandle(std::intptr_t value) { return reinterpret_cast<HANDLE>(value); }
std::intptr_t FromHandle(HANDLE handle) { return reinterpret_cast<std::intptr_t>(handle); }

// Resets the field after closing, so a second call on the same end does nothing.
void CloseEnd(FileHandle& end) {
    if (end != kInvalidFile) CloseHandle(ToHandle(end));
    end = kInvalidFile;
}

// The system call is evaluated as the argument `ok`, so GetLastError() still belongs to it.
// Another call in between could overwrite the error.
SysCall Record(const char* name, BOOL ok) {
    return {name, ok ? SysResult::Success() : SysResult::Failure(GetLastError())};
}

/// An anonymous pipe whose two handles can be inherited, with the default buffer size.
bool MakeInheritablePipe(HANDLE& readEnd, HANDLE& writeEnd, SysCallTrace& trace) {
    SECURITY_ATTRIBUTES attributes = {sizeof attributes, nullptr, TRUE};
    trace.push_back(Record("CreatePipe()", CreatePipe(&readEnd, &writeEnd, &attributes, 0)));
    return trace.back().result.ok;
}

// Makes a second handle to the same object with its own inheritance setting. `source` stays open
// and remains the caller's to close.
bool Duplicate(HANDLE source, bool inheritable, HANDLE& copy, SysCallTrace& trace) {
    HANDLE self = GetCurrentProcess();
    trace.push_back(Record("DuplicateHandle()",
                           DuplicateHandle(self, source, self, &copy, 0, inheritable, DUPLICATE_SAME_ACCESS)));
    return trace.back().result.ok;
}

// GetStdHandle may yield null or INVALID_HANDLE_VALUE when the host has no such stream; neither
// may enter the handle list, nor may a handle that is not inheritable, or CreateProcessA would
// fail.
bool IsInheritable(HANDLE handle) {
    DWORD flags = 0;
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
    return GetHandleInformation(handle, &flags) && (flags & HANDLE_FLAG_INHERIT) != 0;
}

/// The attribute list that limits inheritance to the given handles.
class HandleList {
public:
    // The attribute list refers to this array instead of copying it, so the object must live until
    // CreateProcessA has returned.
    explicit HandleList(std::vector<HANDLE> handles) : m_handles(std::move(handles)) {}
    ~HandleList() {
        if (m_ready) DeleteProcThreadAttributeList(List());
    }
    // A copy would share no storage with the list it claims to own, and its destructor would
    // delete a list that was never initialized there.
    HandleList(const HandleList&) = delete;
    HandleList& operator=(const HandleList&) = delete;

    SysResult Prepare() {
        SIZE_T size = 0;
        // This call is expected to fail: with no buffer it just reports the size needed for one
        // attribute.
        InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        m_storage.resize(size);
        if (!InitializeProcThreadAttributeList(List(), 1, 0, &size)) return SysResult::Failure(GetLastError());
        // Set before the update, so that the destructor deletes the list even if the update fails.
        m_ready = true;
        if (!UpdateProcThreadAttribute(List(), 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, m_handles.data(),
                                       m_handles.size() * sizeof(HANDLE), nullptr, nullptr)) {
            return SysResult::Failure(GetLastError());
        }
        return SysResult::Success();
    }
    LPPROC_THREAD_ATTRIBUTE_LIST List() { return reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(m_storage.data()); }

private:
    std::vector<HANDLE> m_handles;
    std::vector<char> m_storage;
    bool m_ready = false;
};

}  // namespace

// The entries are matched by position, so their order must follow the fields of ChildCallNames.
// The last two are wait statuses, as WaitForChild returns them.
const ChildCallNames& ChildCalls() {
    static const ChildCallNames names = {
        "CreateProcess()", "CreateThread()",      "WaitForSingleObject()", "PeekNamedPipe()",
        "ReadFile()",      "WaitForSingleObject()", "TerminateProcess()",  "GetExitCodeProcess()",
        WAIT_OBJECT_0,     WAIT_TIMEOUT,
    };
    return names;
}

// The child reads from this pipe. The host's writing end is swapped for a duplicate that is not
// inheritable: a child holding a writer to its own input would never see the end of it. On
// failure, an end already stored stays in `pipes` for the caller to close.
bool CreateInputPipe(ChildPipes& pipes, SysCallTrace& trace) {
    pipes.hasInput = true;
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!MakeInheritablePipe(readEnd, writeEnd, trace)) return false;
    pipes.inputChildEnd = FromHandle(readEnd);
    HANDLE parentEnd = nullptr;
    bool ok = Duplicate(writeEnd, false, parentEnd, trace);
    CloseHandle(writeEnd);
    if (ok) pipes.inputParentEnd = FromHandle(parentEnd);
    return ok;
}

// Standard output and standard error share one pipe, so the host reads both as a single stream.
// The error end is a duplicate, which lets StartChild close the two independently.
bool CreateOutputPipe(ChildPipes& pipes, SysCallTrace& trace) {
    pipes.hasOutput = true;
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!MakeInheritablePipe(readEnd, writeEnd, trace)) return false;
    pipes.outputChildEnd = FromHandle(writeEnd);
    HANDLE errorEnd = nullptr, parentEnd = nullptr;
    bool ok = Duplicate(writeEnd, true, errorEnd, trace);
    if (ok) {
        // Stored before the next step, so that the caller can still close it if that step fails.
        pipes.errorChildEnd = FromHandle(errorEnd);
        ok = Duplicate(readEnd, false, parentEnd, trace);
        if (ok) pipes.outputParentEnd = FromHandle(parentEnd);
    }
    CloseHandle(readEnd);
    return ok;
}

std::string ChildArgumentPath(const std::string& path) { return path; }

// Takes over the child's pipe ends and closes them whether or not the start succeeds. Without
// redirection, no standard handles are set and nothing is inherited.
SysResult StartChild(const std::string& commandLine, ChildPipes& pipes, ChildProcess& child,
                     const std::string& currentFolder) {
    STARTUPINFOEXA startup;
    ZeroMemory(&startup, sizeof startup);
    startup.StartupInfo.cb = sizeof startup;
    std::vector<HANDLE> inherited;
    if (pipes.hasInput || pipes.hasOutput) {
        startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
        // A stream that is not redirected falls back to the host's own handle.
        startup.StartupInfo.hStdInput = pipes.hasInput ? ToHandle(pipes.inputChildEnd) : GetStdHandle(STD_INPUT_HANDLE);
        startup.StartupInfo.hStdOutput =
            pipes.hasOutput ? ToHandle(pipes.outputChildEnd) : GetStdHandle(STD_OUTPUT_HANDLE);
        startup.StartupInfo.hStdError = pipes.hasOutput ? ToHandle(pipes.errorChildEnd) : GetStdHandle(STD_ERROR_HANDLE);
        for (HANDLE handle : {startup.StartupInfo.hStdInput, startup.StartupInfo.hStdOutput, startup.StartupInfo.hStdError}) {
            bool listed = false;
            // The list must not name a handle twice. If the host's output and error are one handle
            // and just the input is redirected, three streams give at most two entries.
            for (HANDLE other : inherited) listed = listed || other == handle;
            if (!listed && IsInheritable(handle)) inherited.push_back(handle);
        }
    }

    // Only the standard handles are inherited: the child, and anything it
    // starts, must hold no other handle of the host, least of all the ends of
    // another run's pipes.
    HandleList handleList(inherited);
    // The child gets no console window, does not take over the host's error mode, and is outside
    // the host's group for Ctrl+C.
    DWORD flags = CREATE_NO_WINDOW | CREATE_DEFAULT_ERROR_MODE | CREATE_NEW_PROCESS_GROUP;
    SysResult result;
    // With nothing to inherit, Prepare is skipped and the default `result` has to count as success
    // for the start below to happen.
    if (!inherited.empty()) {
        result = handleList.Prepare();
        startup.lpAttributeList = handleList.List();
        flags |= EXTENDED_STARTUPINFO_PRESENT;
    }
    if (result.ok) {
        // CreateProcessA takes a writable, null-terminated buffer, hence the copy.
        std::vector<char> line(commandLine.begin(), commandLine.end());
        line.push_back('\0');
        PROCESS_INFORMATION info;
        ZeroMemory(&info, sizeof info);
        if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, inherited.empty() ? FALSE : TRUE, flags, nullptr,
                           currentFolder.empty() ? nullptr : currentFolder.c_str(), &startup.StartupInfo, &info)) {
            child.process = FromHandle(info.hProcess);
            // The same handle as `process`, not a duplicate: it must not be closed separately.
            child.waitable = FromHandle(info.hProcess);
            child.thread = FromHandle(info.hThread);
        } else {
            result = SysResult::Failure(GetLastError());
        }
    }
    // The host must give up its writing ends here, or PeekPipe would never report the output as
    // closed.
    CloseEnd(pipes.inputChildEnd);
    CloseEnd(pipes.outputChildEnd);
    CloseEnd(pipes.errorChildEnd);
    return result;
}

// A timeout of 0 just polls. Ended says nothing about the pipe, which may still hold output to be
// read.
ChildWait WaitForChild(ChildProcess& child, unsigned timeoutMs, FileHandle) {
    // An anonymous pipe cannot be waited for: only the process is.
    DWORD status = WaitForSingleObject(ToHandle(child.process), timeoutMs);
    switch (status) {
        case WAIT_OBJECT_0:
            return {WaitResult::Ended, status, 0};
        case WAIT_TIMEOUT:
            return {WaitResult::TimedOut, status, GetLastError()};
        default:
            return {WaitResult::Failed, status, GetLastError()};
    }
}

// Returns at once, while ReadPipe blocks on an empty pipe, so peek before reading. Success with 0
// bytes and `closed` false means that nothing has arrived yet.
SysResult PeekPipe(FileHandle pipe, std::uint32_t& available, bool& closed) {
    DWORD bytes = 0;
    available = 0;
    closed = false;
    if (PeekNamedPipe(ToHandle(pipe), nullptr, 0, nullptr, &bytes, nullptr)) {
        available = bytes;
        return SysResult::Success();
    }
    DWORD error = GetLastError();
    // Every writer closed its end and nothing is left: the end of the output.
    if (error == ERROR_BROKEN_PIPE) {
        closed = true;
        return SysResult::Success();
    }
    return SysResult::Failure(error);
}

// Here the end of the output arrives as a failure with ERROR_BROKEN_PIPE, unlike in PeekPipe.
SysResult ReadPipe(FileHandle pipe, char* buffer, std::uint32_t size, std::uint32_t& got) {
    DWORD done = 0;
    BOOL ok = ReadFile(ToHandle(pipe), buffer, size, &done, nullptr);
    got = done;
    if (ok) return SysResult::Success();
    return SysResult::Failure(GetLastError());
}

// The child's exit code becomes 0xFFFFFFFF. The wait is limited to five seconds.
SysResult TerminateChild(ChildProcess& child) {
    if (!TerminateProcess(ToHandle(child.process), static_cast<UINT>(-1))) return SysResult::Failure(GetLastError());
    // Termination completes asynchronously; the child must be gone before the next run.
    WaitForSingleObject(ToHandle(child.process), 5000);
    return SysResult::Success();
}

// While the child runs, the system reports STILL_ACTIVE (259) as its code, so ask after
// WaitForChild has returned Ended.
SysResult GetChildExitCode(ChildProcess& child, unsigned long& exitCode) {
    DWORD code = 0;
    if (!GetExitCodeProcess(ToHandle(child.process), &code)) return SysResult::Failure(GetLastError());
    exitCode = code;
    return SysResult::Success();
}

// The wait of 0 tests whether the child still runs; if so, it is terminated before its handle is
// given up. The fields end as -1, so a repeated call does nothing.
void CloseChild(ChildProcess& child) {
    if (child.process != -1) {
        if (WaitForSingleObject(ToHandle(child.process), 0) != WAIT_OBJECT_0) TerminateChild(child);
        CloseHandle(ToHandle(child.process));
    }
    if (child.thread != -1) CloseHandle(ToHandle(child.thread));
    child.process = child.waitable = child.thread = -1;
}

// Writing to a broken pipe is an ordinary WriteFile error on Windows and raises no signal to
// suppress.
void PrepareThreadForPipeWrites() {}

}  // namespace platform
