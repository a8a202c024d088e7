#pragma once

#include <string>
#include <vector>

// The stand-in bsfilter of tests/stubs, found beside the test program.
namespace testing_support {

/// The folder holding the stub and "iconv.dll", in the core's form.
std::string StubFolder();

/// The stub program itself ("bsfilter", "bsfilter.exe" on Windows), in the core's form.
std::string StubProgram();

/// The running test program itself, in the core's form: a test that needs a
/// child process of its own starts it again.
std::string TestProgram();

/// The `size` bytes the stub writes for TOLVANE_STUB_OUTPUT_BYTES.
std::string StubPattern(std::size_t size);

/// Sets the stub's TOLVANE_STUB_* variables for one test and clears every one
/// of them again at the end.
class StubEnvironment {
public:
    StubEnvironment() = default;
    ~StubEnvironment();
    StubEnvironment(const StubEnvironment&) = delete;
    StubEnvironment& operator=(const StubEnvironment&) = delete;

    /// Sets TOLVANE_STUB_<name>.
    void Set(const std::string& name, const std::string& value);

private:
    std::vector<std::string> m_names;
};

}  // namespace testing_support
