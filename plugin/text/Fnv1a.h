#pragma once

#include <cstdint>
#include <string_view>

// The 64-bit FNV-1a hash: fast over every byte, for knowing a text again
// (in the filter's record, or within one host call); not for secrets.
namespace Util {

class Fnv1a {
public:
    void Add(char c) { m_hash = (m_hash ^ static_cast<unsigned char>(c)) * 1099511628211ull; }
    void Add(std::string_view bytes) {
        for (const char c : bytes) Add(c);
    }
    std::uint64_t Value() const { return m_hash; }

private:
    std::uint64_t m_hash = 14695981039346656037ull;
};

inline std::uint64_t Fnv1aOf(std::string_view bytes) {
    Fnv1a hash;
    hash.Add(bytes);
    return hash.Value();
}

}  // namespace Util
