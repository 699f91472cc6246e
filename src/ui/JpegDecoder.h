#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ui {

// A JPEG decoded whole: rows from the top, each pixel 0xAARRGGBB with alpha 255 (the layout of
// a top-down 32-bit device-independent bitmap, so a backend can paint it as it is).
struct DecodedJpeg {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Decodes a JPEG stream with libjpeg. False, with the reason in `error`, when libjpeg rejects
// the stream, finds its data corrupt or cut short, or the picture is implausibly large; `out`
// is left empty then.
bool DecodeJpeg(const std::string& bytes, DecodedJpeg& out, std::string& error);

}  // namespace ui
