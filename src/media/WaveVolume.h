#pragma once
#include <cstdint>

namespace media {

// The system's wave-output volume, packed as the platform's wave-output functions pack it: the
// left channel in the low 16 bits, the right channel in the high 16 bits, 0 silent and 0xFFFF
// loudest. The screens address wave-output device 0 and ignore failures, so a failure is a
// result here, not an exception. The media backend (media/Backend.h) reaches the device.
class WaveVolume {
public:
    // False when the device gives no volume; `volume` is left as it was.
    static bool Get(std::uint32_t& volume);
    // False when the device takes no volume.
    static bool Set(std::uint32_t volume);
};

}  // namespace media
