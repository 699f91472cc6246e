/*
 * Builds and reads the 44-byte header of a canonical PCM WAV file. All multi-byte fields are
 * little-endian, written and read by the two helpers byte by byte.
 */
#include "media/Wave.h"

#include "base/Error.h"
#include "base/FileStream.h"

namespace media {
namespace {

// Writes the low `n` bytes of `v`, lowest first; for example, 0x1234 with n = 2 gives 0x34 then
// 0x12.
void PutLe(std::string& b, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::uint32_t Le(const std::string& b, size_t at, int n) {
    std::uint32_t v = 0;
    // Goes from the highest byte down, shifting left each time, so the byte at `at` ends up
    // lowest.
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

}  // namespace

std::string WaveHeader(const WaveFormat& format, std::uint32_t dataBytes) {
    std::string wav = "RIFF";
    // The RIFF size counts everything after its own field: 44 header bytes minus 8, plus the
    // samples.
    PutLe(wav, 36 + dataBytes, 4);
    wav += "WAVEfmt ";
    PutLe(wav, 16, 4);
    PutLe(wav, 1, 2);  // PCM
    PutLe(wav, format.channels, 2);
    PutLe(wav, format.rate, 4);
    PutLe(wav, format.ByteRate(), 4);
    PutLe(wav, format.BlockAlign(), 2);
    PutLe(wav, format.bits, 2);
    wav += "data";
    PutLe(wav, dataBytes, 4);
    return wav;
}

bool ParseWaveHead(const std::string& head, WaveHead& out) {
    // Field offsets follow the canonical layout: the format tag is at 20, channels at 22, the rate
    // at 24 and the bits at 34.
    if (head.size() < 36 || head.compare(0, 4, "RIFF") != 0 || head.compare(8, 8, "WAVEfmt ") != 0) return false;
    out.tag = static_cast<std::uint16_t>(Le(head, 20, 2));
    out.format.channels = static_cast<std::uint16_t>(Le(head, 22, 2));
    out.format.rate = Le(head, 24, 4);
    out.format.bits = static_cast<std::uint16_t>(Le(head, 34, 2));
    // A 36-byte head still parses, but then it reports no data chunk.
    out.has_data = head.size() >= 44 && head.compare(36, 4, "data") == 0;
    out.data_bytes = out.has_data ? Le(head, 40, 4) : 0;
    return true;
}

std::string ReadWaveHead(const std::string& file) {
    std::string head(44, '\0');
    try {
        base::FileStream in(file, base::FileStream::OpenRead);
        // The string shrinks to the number of bytes actually read, so a short file gives a short
        // head.
        head.resize(in.Read(head.data(), head.size()));
    } catch (const base::Error&) {
        return {};
    }
    return head;
}

}  // namespace media
