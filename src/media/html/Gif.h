#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace media::html {

// The logical screen size from a GIF header ("GIF87a" / "GIF89a"); false when it is not one or
// the size is beyond base::PictureSizeAllowed (such a file is never decoded).
bool ReadGifSize(std::string_view bytes, int& width, int& height);

struct GifImage {
    int width = 0;  // the logical screen
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top down, R G B A
};

// Decodes the first frame onto the logical screen: pixels outside the frame and pixels of the
// transparent index are (0, 0, 0, 0); interlaced frames are put in order. False when the bytes
// are not a GIF, hold no frame, or the screen or the frame is too large; a frame whose data
// stops early keeps the pixels that came.
bool DecodeGif(std::string_view bytes, GifImage& image);

}  // namespace media::html
