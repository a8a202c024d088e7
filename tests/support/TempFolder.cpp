/*
 * Gives each object its own folder under the system's temporary directory; file access uses the
 * native path, while Core and CorePath only produce text with `\` separators.
 */
#include "support/TempFolder.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>

namespace testing_support {

namespace fs = std::filesystem;

std::string CorePath(const fs::path& path) {
    std::string text = path.string();
    for (char& c : text) {
        if (c == '/') c = '\\';
    }
    return text;
}

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // The counter keeps two folders apart when both are made within one clock tick.
    m_path = fs::temp_directory_path() /
             ("tolvane-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    fs::create_directories(m_path);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code overload reports a file system error instead of throwing it out of the
    // destructor.
    fs::remove_all(m_path, ignored);
}

std::string TempFolder::Core() const { return CorePath(m_path); }

std::string TempFolder::Read(const std::string& name) const {
    std::ifstream in(m_path / name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void TempFolder::Write(const std::string& name, const std::string& content) const {
    // Replaces earlier content; binary mode keeps line ends byte for byte.
    std::ofstream out(m_path / name, std::ios::binary);
    out << content;
}

std::size_t TempFolder::EntryCount() const {
    std::size_t count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_path)) {
        (void)entry;
        ++count;
    }
    return count;
}

}  // namespace testing_support
