/*
 * Tests the GIF reader. ReadGifSize reads the logical screen size from the header alone, and
 * DecodeGif gives one RGBA image. The tests cover transparency, interlaced rows, growing LZW code
 * sizes, a full code table, size limits and cut-off files. The fixed images come from TestGifs.h.
 * EncodeGif writes a minimal one-frame GIF for cases those images do not reach.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "TestGifs.h"
#include "media/html/Gif.h"

namespace {

using media::html::DecodeGif;
using media::html::GifImage;
using media::html::ReadGifSize;
using namespace html_test;

using Rgba = std::array<int, 4>;

Rgba Pixel(const GifImage& image, int x, int y) {
    // The row is widened to size_t before the multiply; for example, with width 2, pixel (1, 3)
    // starts at byte (3 * 2 + 1) * 4 = 28.
    const std::uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

Rgba Opaque(const unsigned char (&rgb)[3]) { return {rgb[0], rgb[1], rgb[2], 255}; }

TEST(Gif, SizeComesFromTheLogicalScreen) {
    struct Case {
        std::string bytes;
        bool ok;
        int w, h;
    };
    // The size is two little-endian 16-bit values after the six-byte signature, so "\x34\x12"
    // reads as 0x1234. Ten bytes are enough, nine are not, and an unknown signature fails.
    const Case cases[] = {
        {Bytes(kPointGif), true, 12, 12},
        {Bytes(kInterlacedGif), true, 2, 9},
        {std::string("GIF87a\x34\x12\x01\x00", 10), true, 0x1234, 1},  // the header alone is enough
        {std::string("GIF89a\x0c\x00\x0c", 9), false, 0, 0},            // cut inside the size
        {std::string("GIF88a\x0c\x00\x0c\x00", 10), false, 0, 0},
        {"\x89PNG\r\n\x1a\n\0\0\0\0", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(ReadGifSize(c.bytes, w, h), c.ok) << c.bytes.size();
        if (c.ok) {
            EXPECT_EQ((std::array<int, 2>{w, h}), (std::array<int, 2>{c.w, c.h}));
        }
    }
}

TEST(Gif, TransparentIndexGivesClearPixels) {
    GifImage image;
    ASSERT_TRUE(DecodeGif(Bytes(kTransparentGif), image));
    ASSERT_EQ(image.width, 4);
    ASSERT_EQ(image.height, 3);
    ASSERT_EQ(image.rgba.size(), 4u * 3u * 4u);
    const Rgba clear{0, 0, 0, 0}, red{255, 0, 0, 255}, lime{0, 255, 0, 255}, blue{0, 0, 255, 255};
    // Only rows 0 and 2 hold the transparent index; it comes back as all zeros, while black in row
    // 1 stays opaque.
    const Rgba expected[3][4] = {{red, lime, blue, clear},
                                 {{0, 0, 0, 255}, {255, 255, 0, 255}, {255, 0, 255, 255}, {0, 255, 255, 255}},
                                 {clear, red, lime, blue}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel(image, x, y), expected[y][x]) << x << "," << y;
}

TEST(Gif, InterlacedRowsComeBackInOrder) {
    GifImage image;
    ASSERT_TRUE(DecodeGif(Bytes(kInterlacedGif), image));
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.height, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(Pixel(image, x, y), Opaque(kEightColours[(y + 3 * x) % 8])) << x << "," << y;
}

TEST(Gif, CodeSizeGrowsAsTheTableFills) {
    GifImage image;
    ASSERT_TRUE(DecodeGif(Bytes(kNoiseGif), image));
    ASSERT_EQ(image.width, 16);
    ASSERT_EQ(image.height, 16);
    std::vector<int> indices = NoiseIndices(256);
    int wrong = 0;
    for (int i = 0; i < 256; ++i)
        if (Pixel(image, i % 16, i / 16) != Opaque(kEightColours[indices[static_cast<size_t>(i)]])) ++wrong;
    EXPECT_EQ(wrong, 0);
}

TEST(Gif, TheBulletIsAMaroonDiscOnAClearGround) {
    GifImage image;
    ASSERT_TRUE(DecodeGif(Bytes(kPointGif), image));
    EXPECT_EQ(Pixel(image, 0, 0)[3], 0);
    EXPECT_EQ(Pixel(image, 11, 11)[3], 0);
    EXPECT_EQ(Pixel(image, 6, 6), (Rgba{0x80, 0, 0, 255}));
    EXPECT_EQ(Pixel(image, 5, 2), (Rgba{0x80, 0, 0, 255}));
}

// A minimal encoder of our own, for what the files above do not reach: a table that fills up
// to 4096 codes, with and without a clear code from the encoder at that point.
std::string EncodeGif(int w, int h, const std::vector<int>& indices, bool clearWhenFull) {
    // A minimum code size of 3 gives clear code 8, end code 9, the first free code 10, and 4-bit
    // codes to start.
    const int min = 3, clear = 1 << min, end = clear + 1;
    std::string out("GIF89a", 6);
    auto u16 = [&](int v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>(v >> 8);
    };
    u16(w);
    u16(h);
    // 0xF2 sets the global colour table flag with a size field of 2, so 2^(2+1) = 8 entries; a
    // background index and an aspect byte follow.
    out += '\xF2';  // global table of 8 colours
    out += '\0';
    out += '\0';
    for (const auto& c : kEightColours) out.append(reinterpret_cast<const char*>(c), 3);
    // The image descriptor holds left, top, width, height and a zero flag byte: no local table and
    // no interlace.
    out += ',';
    u16(0);
    u16(0);
    u16(w);
    u16(h);
    out += '\0';
    out += static_cast<char>(min);
    std::string data;
    unsigned bits = 0;
    int nbits = 0, size = min + 1;
    // Codes are packed least significant bit first and whole bytes go out as they fill. At size 4,
    // put(8) then put(2) gives 8 | 2 << 4 = 0x28.
    auto put = [&](int code) {
        bits |= static_cast<unsigned>(code) << nbits;
        nbits += size;
        while (nbits >= 8) {
            data += static_cast<char>(bits & 0xFF);
            bits >>= 8;
            nbits -= 8;
        }
    };
    // Each row belongs to a prefix code and each column to one of the 8 colour indices, holding
    // the code for that string plus that colour, or -1.
    std::vector<std::array<int, 8>> table(4096);
    for (auto& t : table) t.fill(-1);
    int next = end + 1;
    put(clear);
    int current = indices[0];
    for (size_t i = 1; i < indices.size(); ++i) {
        int k = indices[i];
        if (table[static_cast<size_t>(current)][static_cast<size_t>(k)] >= 0) {
            current = table[static_cast<size_t>(current)][static_cast<size_t>(k)];
            continue;
        }
        put(current);
        // At size 4, giving out code 16 makes next 17, which is greater than 16, so the following
        // codes are 5 bits; the size stops at 12.
        if (next < 4096) {
            table[static_cast<size_t>(current)][static_cast<size_t>(k)] = next++;
            if (next > (1 << size) && size < 12) ++size;
        } else if (clearWhenFull) {
            put(clear);
            for (auto& t : table) t.fill(-1);
            next = end + 1;
            size = min + 1;
        }
        current = k;
    }
    put(current);
    put(end);
    // Any leftover bits go out as a last, partly filled byte.
    if (nbits > 0) data += static_cast<char>(bits & 0xFF);
    // The data is split into sub-blocks of at most 255 bytes, each led by its length; a
    // zero-length block and ";" end the file.
    for (size_t i = 0; i < data.size(); i += 255) {
        std::string chunk = data.substr(i, 255);
        out += static_cast<char>(chunk.size());
        out += chunk;
    }
    out += '\0';
    out += ';';
    return out;
}

TEST(Gif, AFullTableKeepsDecodingWithOrWithoutAClear) {
    const int w = 120, h = 100;
    std::vector<int> indices = NoiseIndices(w * h);
    for (bool clearWhenFull : {true, false}) {
        GifImage image;
        // Both encoder modes must decode to every original pixel.
        ASSERT_TRUE(DecodeGif(EncodeGif(w, h, indices, clearWhenFull), image)) << clearWhenFull;
        int wrong = 0;
        for (int i = 0; i < w * h; ++i)
            if (Pixel(image, i % w, i / w) != Opaque(kEightColours[indices[static_cast<size_t>(i)]])) ++wrong;
        EXPECT_EQ(wrong, 0) << clearWhenFull;
    }
}

// The screen limits follow from the cases: 16384 x 1024 = 16,777,216 pixels passes, while 16385
// wide or 4096 x 4097 = 16,781,312 pixels fails, and so does a zero width.
TEST(Gif, SizesBeyondTheLimitsAreNeverDecoded) {
    // The sizes are checked before any buffer is sized: 32768 x 32769 x 4 wraps a 32-bit size_t to
    // 131,072 bytes, and 65535 x 65535 would ask for 16 GB.
    auto withScreen = [](std::string gif, int w, int h) {
        // Bytes 6 to 9 are the screen width and height, low byte first.
        gif[6] = static_cast<char>(w & 0xFF);
        gif[7] = static_cast<char>(w >> 8);
        gif[8] = static_cast<char>(h & 0xFF);
        gif[9] = static_cast<char>(h >> 8);
        return gif;
    };
    auto withFrame = [](std::string gif, int w, int h) {
        const size_t frame = gif.find(',');  // the only one: the palette holds no 0x2C
        // Offsets 5 to 8 skip the "," and the 16-bit left and top fields to reach the frame's
        // width and height.
        gif[frame + 5] = static_cast<char>(w & 0xFF);
        gif[frame + 6] = static_cast<char>(w >> 8);
        gif[frame + 7] = static_cast<char>(h & 0xFF);
        gif[frame + 8] = static_cast<char>(h >> 8);
        return gif;
    };
    const std::string small = EncodeGif(4, 4, std::vector<int>(16, 2), true);
    // 13 header bytes plus the 24-byte palette put the frame at offset 37.
    ASSERT_EQ(small.find(','), 13u + 24u);
    struct Case {
        std::string bytes;
        // ReadGifSize sees only the screen, so an oversized frame still passes it; DecodeGif must
        // reject it.
        bool header_ok;  // ReadGifSize
        bool decodes;
    };
    const Case cases[] = {
        {withScreen(small, 65535, 65535), false, false},
        {withScreen(small, 32768, 32769), false, false},
        {withScreen(small, 16385, 1), false, false},
        {withScreen(small, 4096, 4097), false, false},
        {withScreen(small, 16384, 1024), true, true},
        {withScreen(small, 0, 4), false, false},
        {withFrame(small, 65535, 65535), true, false},  // the frame's indices are held too
        {withFrame(small, 16384, 1024), true, true},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(ReadGifSize(c.bytes, w, h), c.header_ok) << w << " x " << h;
        GifImage image;
        EXPECT_EQ(DecodeGif(c.bytes, image), c.decodes) << w << " x " << h;
        // A failed decode must leave no pixels behind.
        EXPECT_EQ(image.rgba.empty(), !c.decodes);
    }
}

TEST(Gif, BrokenFilesNeverReadPastTheirEnd) {
    std::string good = Bytes(kNoiseGif);
    // Every cut: no frame yet gives false; a cut inside the frame's data keeps the pixels that came.
    for (size_t n = 0; n < good.size(); ++n) {
        GifImage image;
        bool ok = DecodeGif(good.substr(0, n), image);
        if (ok) {
            EXPECT_EQ(image.rgba.size(), 16u * 16u * 4u) << n;
        }
    }
    GifImage image;
    // 14 bytes: a 1 x 1 screen with no colour table and then the trailer.
    EXPECT_FALSE(DecodeGif(std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14), image));  // no frame
    // A frame larger than the screen is cut to it.
    std::string big = EncodeGif(4, 4, std::vector<int>(16, 2), true);
    // Byte 6 is the low byte of the screen width, so the screen becomes 2 x 4 while the frame
    // stays 4 x 4.
    big[6] = 2;  // screen 2 x 4
    ASSERT_TRUE(DecodeGif(big, image));
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(Pixel(image, 1, 3), Opaque(kEightColours[2]));
}

}  // namespace
