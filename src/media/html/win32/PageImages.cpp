#include "media/html/win32/PageImages.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "base/FileStream.h"
#include "base/PictureSize.h"
#include "media/html/Gif.h"

namespace media::win32 {

namespace {

// The decoded picture scaled to width x height (nearest pixel), premultiplied, as a top-down DIB.
HBITMAP MakeBitmap(const html::GifImage& gif, int width, int height) {
    if (!base::PictureSizeAllowed(width, height)) return nullptr;  // shown larger than we decode
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) return bitmap;
    auto* out = static_cast<std::uint8_t*>(bits);
    for (int y = 0; y < height; ++y) {
        const int sy = static_cast<int>(static_cast<long long>(y) * gif.height / height);
        for (int x = 0; x < width; ++x) {
            const int sx = static_cast<int>(static_cast<long long>(x) * gif.width / width);
            const std::uint8_t* p = &gif.rgba[(static_cast<size_t>(sy) * gif.width + sx) * 4];
            std::uint8_t* q = out + (static_cast<size_t>(y) * width + x) * 4;
            const unsigned a = p[3];
            q[0] = static_cast<std::uint8_t>(p[2] * a / 255);  // blue, green, red, alpha
            q[1] = static_cast<std::uint8_t>(p[1] * a / 255);
            q[2] = static_cast<std::uint8_t>(p[0] * a / 255);
            q[3] = static_cast<std::uint8_t>(a);
        }
    }
    GdiFlush();
    return bitmap;
}

}  // namespace

HBITMAP PageImages::Bitmap(const std::string& path, int width, int height) {
    const auto key = std::make_tuple(path, width, height);
    auto it = bitmaps_.find(key);
    if (it != bitmaps_.end()) return it->second;
    HBITMAP bitmap = nullptr;
    // This runs inside WM_PAINT: a picture that cannot be read, decoded or held (out of memory)
    // leaves its place empty, as in a browser, and is not tried again for this page.
    try {
        const std::string bytes = base::ReadFileBytes(path);
        html::GifImage gif;
        if (!bytes.empty() && html::DecodeGif(bytes, gif) && gif.width > 0 && gif.height > 0)
            bitmap = MakeBitmap(gif, width, height);
        bitmaps_.emplace(key, bitmap);
    } catch (...) {
        if (bitmap != nullptr) DeleteObject(bitmap);
        bitmap = nullptr;
    }
    return bitmap;
}

void PageImages::Draw(HDC dc, const std::string& path, const RECT& rect) {
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (w <= 0 || h <= 0 || path.empty()) return;
    HBITMAP bitmap = Bitmap(path, w, h);
    if (bitmap == nullptr) return;
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, bitmap);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(dc, rect.left, rect.top, w, h, mem, 0, 0, w, h, blend);
    SelectObject(mem, old);
    DeleteDC(mem);
}

void PageImages::Clear() {
    for (auto& [key, bitmap] : bitmaps_)
        if (bitmap != nullptr) DeleteObject(bitmap);
    bitmaps_.clear();
}

}  // namespace media::win32
