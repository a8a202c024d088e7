#include "support/Stub.h"

#include "support/TempFolder.h"

#include "platform/Environment.h"

#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace testing_support {

namespace {

std::filesystem::path OwnProgram() {
#ifdef _WIN32
    char buffer[MAX_PATH * 4];
    DWORD length = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    return std::filesystem::path(std::string(buffer, length));
#else
    char buffer[4096];
    // readlink adds no terminating null and returns -1 on failure, so the length bounds the text
    // and a failure gives an empty path.
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    return std::filesystem::path(std::string(buffer, length > 0 ? static_cast<std::size_t>(length) : 0));
#endif
}

}  // namespace

std::string StubFolder() {
    // Test programs are built in tests/, benchmarks in benchmarks/.
    const std::filesystem::path folder = OwnProgram().parent_path();
    // With iconv.dll in neither candidate, the first one is returned unchecked.
    for (const std::filesystem::path& candidate : {folder / "stubs", folder.parent_path() / "tests" / "stubs"}) {
        if (std::filesystem::exists(candidate / "iconv.dll")) return CorePath(candidate);
    }
    return CorePath(folder / "stubs");
}

std::string StubProgram() {
#ifdef _WIN32
    return StubFolder() + "\\bsfilter.exe";
#else
    return StubFolder() + "\\bsfilter";
#endif
}

std::string TestProgram() { return CorePath(OwnProgram()); }

std::string StubPattern(std::size_t size) {
    std::string pattern;
    pattern.reserve(size);
    // i * 7 alone would repeat every 256 bytes; i / 251 shifts later stretches, so byte 256 is
    // 1793 & 0xFF = 1 where byte 0 is 0.
    for (std::size_t i = 0; i < size; ++i) pattern.push_back(static_cast<char>((i * 7 + i / 251) & 0xFF));
    return pattern;
}

StubEnvironment::~StubEnvironment() {
    for (const std::string& name : m_names) platform::SetEnvironmentValue(name, "");
}

void StubEnvironment::Set(const std::string& name, const std::string& value) {
    const std::string full = "TOLVANE_STUB_" + name;
    m_names.push_back(full);
    platform::SetEnvironmentValue(full, value);
}

}  // namespace testing_support
