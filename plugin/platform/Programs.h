#pragma once

#include <string>

// Other programs the user works with: the one the system opens a kind of
// file with, and starting one without waiting for it.
namespace platform {

class Programs {
public:
    virtual ~Programs() = default;

    /// The program the system's file associations open files with `extension`
    /// (".txt") with, for the verb "open"; empty when there is none.
    virtual std::string FindAssociatedProgram(const std::string& extension) = 0;

    /// Starts `commandLine` (the Windows form: the program and its arguments,
    /// in double quotes where needed) as a new process with `currentFolder`
    /// (empty: this process's) as its current folder, and returns without
    /// waiting for it; false when it cannot be started.
    virtual bool StartProgram(const std::string& commandLine, const std::string& currentFolder) = 0;
};

/// The system's programs (no association is known on POSIX), or the
/// replacement a test installed.
Programs& SystemPrograms();

namespace detail {

/// This platform's own implementation.
Programs& NativePrograms();

/// Makes SystemPrograms answer `programs` (not owned) in place of the
/// system's, so that a test of a window starts nothing; null puts the
/// system's back.
void SetProgramsForTests(Programs* programs);

}  // namespace detail

}  // namespace platform
