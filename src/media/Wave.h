#pragma once
#include <cstdint>
#include <string>

// The canonical PCM WAV file: "RIFF", a 16-byte "fmt " chunk, then one "data" chunk.
namespace media {

// A PCM format; the default is what a recording takes when its file names none.
struct WaveFormat {
    std::uint16_t channels = 2;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
    std::uint16_t BlockAlign() const { return static_cast<std::uint16_t>(channels * (bits / 8u)); }
    std::uint32_t ByteRate() const { return rate * BlockAlign(); }
};

// The 44 bytes before `dataBytes` bytes of samples.
std::string WaveHeader(const WaveFormat& format, std::uint32_t dataBytes);

// What the first bytes of a file say.
struct WaveHead {
    std::uint16_t tag = 0;  // 1: PCM
    WaveFormat format;
    bool has_data = false;  // a "data" chunk follows the fmt chunk
    std::uint32_t data_bytes = 0;
};
// False unless `head` starts "RIFF" ... "WAVEfmt " and holds the fmt chunk (36 bytes).
bool ParseWaveHead(const std::string& head, WaveHead& out);
// The first 44 bytes of the file (fewer for a short one); empty when it cannot be read.
std::string ReadWaveHead(const std::string& file);

}  // namespace media
