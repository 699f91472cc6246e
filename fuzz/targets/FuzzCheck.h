#pragma once
// What the fuzz targets share. A broken expectation aborts, which libFuzzer reports as a finding
// with the input that caused it. The targets hold no GBK literals: clang has no -fexec-charset,
// so double-byte text is written as hex escapes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#define FUZZ_CHECK(cond)                                                            \
    do {                                                                            \
        if (!(cond)) {                                                              \
            std::fprintf(stderr, "%s:%d: expected %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                           \
        }                                                                           \
    } while (0)

namespace fuzz {

inline std::string_view Bytes(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// The input cut into up to `n` pieces at NUL bytes (the last piece takes the rest).
inline std::vector<std::string_view> Pieces(std::string_view in, size_t n) {
    std::vector<std::string_view> out;
    while (out.size() + 1 < n) {
        size_t z = in.find('\0');
        if (z == std::string_view::npos) break;
        out.push_back(in.substr(0, z));
        in.remove_prefix(z + 1);
    }
    out.push_back(in);
    while (out.size() < n) out.emplace_back();
    return out;
}

// A folder of this process's own under TMPDIR (else /dev/shm or /tmp), made once, for targets
// that need files. It is left behind (a few bytes).
std::string ScratchFolder();

}  // namespace fuzz
