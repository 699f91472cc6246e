#pragma once
// JPEG files for the tests, encoded with the same libjpeg the programs decode with. A test that
// also includes <windows.h> includes it first (libjpeg then takes the platform's boolean).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace ui_test {

struct JpegOptions {
    int quality = 95;
    bool grey = false;
    bool progressive = false;
};

// A w x h picture whose pixel (x, y) has the colour rgb(x, y) (0xRRGGBB; grey pictures take the
// green byte).
inline std::string EncodeJpeg(int w, int h, const std::function<uint32_t(int x, int y)>& rgb, JpegOptions options = {}) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = options.grey ? 1 : 3;
    info.in_color_space = options.grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, options.quality, TRUE);
    if (options.progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(w) * info.input_components);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t c = rgb(x, y);
            if (options.grey) {
                row[x] = static_cast<JSAMPLE>((c >> 8) & 0xFF);
            } else {
                row[3 * x] = static_cast<JSAMPLE>((c >> 16) & 0xFF);
                row[3 * x + 1] = static_cast<JSAMPLE>((c >> 8) & 0xFF);
                row[3 * x + 2] = static_cast<JSAMPLE>(c & 0xFF);
            }
        }
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

// Four quadrants: red top left, green top right, blue bottom left, white bottom right.
inline uint32_t Quadrants(int x, int y, int w, int h) {
    const bool right = x >= w / 2, bottom = y >= h / 2;
    if (!bottom) return right ? 0x00FF00 : 0xFF0000;
    return right ? 0xFFFFFF : 0x0000FF;
}

}  // namespace ui_test
