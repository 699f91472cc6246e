/*
 * Builds in memory the bytes of an all-black, uncompressed 24-bit BMP: a zero-filled string whose
 * header fields are written little-endian.
 */
#pragma once
#include <cstdint>
#include <string>

namespace trainer_test {

// A black 24-bit BMP file of this size: the pictures the screens load.
inline std::string BlackBitmap(int width, int height) {
    // BMP rows are padded to a multiple of four bytes, so width 11 gives 33 bytes, rounded up to
    // 36; 54 is the size of both headers together.
    const int row = (width * 3 + 3) / 4 * 4;
    const int size = 54 + row * height;
    std::string b(static_cast<size_t>(size), '\0');
    auto put = [&b](size_t at, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b[at + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, static_cast<std::uint32_t>(size), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(width), 4);
    put(22, static_cast<std::uint32_t>(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, static_cast<std::uint32_t>(row * height), 4);
    return b;
}

}  // namespace trainer_test
