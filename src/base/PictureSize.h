#pragma once
#include <cstdint>

namespace base {

// The largest picture any decoder of the programs takes: far beyond what they show, small enough
// that a forged header cannot make one ask for gigabytes, and with a byte count that fits the
// 32-bit build's size_t.
constexpr int kMaxPictureSide = 16384;
constexpr std::uint64_t kMaxPictureBytes = 64u * 1024 * 1024;  // at 4 bytes a pixel

// Whether a picture of width x height pixels, 4 bytes each, is within both limits. Worked in 64
// bits, so any two ints may be passed.
constexpr bool PictureSizeAllowed(long long width, long long height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4 <= kMaxPictureBytes;
}

}  // namespace base
