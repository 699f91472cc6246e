/*
 * Checks media::WaveHeader, which builds the 44-byte PCM header for a format and a data size, and
 * ParseWaveHead, which reads the format and data size back from the start of a file. Only
 * RIFF/WAVE input with a complete fmt chunk is accepted.
 */
#include <gtest/gtest.h>

#include <string>

#include "media/Wave.h"

namespace {

// Each value is truncated to a char, so 0xAC and similar values land as single raw bytes.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

TEST(WaveFile, HeaderIsTheCanonicalPcmHeader) {
    media::WaveFormat mono8;
    mono8.channels = 1;
    mono8.rate = 11025;
    mono8.bits = 8;
    // Mono 8-bit 11025 Hz with 8 data bytes: the RIFF size is 36 + 8 = 0x2C. The byte rate equals
    // the sample rate because a block is 1 byte. Block align is 1 and the sample size is 8 bits.
    const std::string expected = "RIFF" + Bytes({0x2C, 0, 0, 0}) + "WAVEfmt " + Bytes({16, 0, 0, 0, 1, 0, 1, 0}) +
                                 Bytes({0x11, 0x2B, 0, 0, 0x11, 0x2B, 0, 0, 1, 0, 8, 0}) + "data" + Bytes({8, 0, 0, 0});
    EXPECT_EQ(media::WaveHeader(mono8, 8), expected);
    // The default: stereo, 44100 per second, 16 bits; 176400 bytes a second, blocks of 4.
    const std::string stereo = media::WaveHeader(media::WaveFormat{}, 0);
    ASSERT_EQ(stereo.size(), 44u);
    EXPECT_EQ(stereo.substr(4, 4), Bytes({36, 0, 0, 0}));
    // Bytes 22 to 35 are the fmt fields after the format tag: channels, sample rate, byte rate,
    // block align and bits per sample, each little-endian.
    EXPECT_EQ(stereo.substr(22, 14), Bytes({2, 0, 0x44, 0xAC, 0, 0, 0x10, 0xB1, 2, 0, 4, 0, 16, 0}));
}

TEST(WaveFile, HeadIsReadBackOnlyFromARiffWaveWithItsFmtChunk) {
    media::WaveFormat f;
    f.channels = 1;
    f.rate = 8000;
    f.bits = 16;
    const std::string header = media::WaveHeader(f, 1600);
    struct Case {
        const char* name;
        std::string head;
        bool ok;
        bool has_data;
    };
    // 36 bytes reach the end of the fmt chunk and are enough, while 35 are not. A chunk other than
    // "data" after fmt still parses, but with has_data false and a data size of 0.
    const Case cases[] = {
        {"whole header", header, true, true},
        {"fmt chunk only", header.substr(0, 36), true, false},
        {"short of the fmt chunk", header.substr(0, 35), false, false},
        {"not RIFF", "RIFX" + header.substr(4), false, false},
        {"not WAVE", header.substr(0, 8) + "AVI fmt " + header.substr(16), false, false},
        {"other chunk after fmt", header.substr(0, 36) + "LIST" + header.substr(40), true, false},
        {"empty (unreadable file)", "", false, false},
    };
    for (const Case& c : cases) {
        media::WaveHead head;
        // ASSERT stops at the first row that parses wrongly, so the field checks below never run
        // on a failed parse.
        ASSERT_EQ(media::ParseWaveHead(c.head, head), c.ok) << c.name;
        if (!c.ok) continue;
        EXPECT_EQ(head.tag, 1) << c.name;
        EXPECT_EQ(head.format.channels, 1) << c.name;
        EXPECT_EQ(head.format.rate, 8000u) << c.name;
        EXPECT_EQ(head.format.bits, 16) << c.name;
        EXPECT_EQ(head.has_data, c.has_data) << c.name;
        EXPECT_EQ(head.data_bytes, c.has_data ? 1600u : 0u) << c.name;
    }
}

}  // namespace
