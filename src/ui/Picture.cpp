/*
 * Loads pictures for the UI layer. BMP files are only sized from their header, while JPEG files
 * and bitmap resources are decoded into top-down 0xAARRGGBB pixels. Each load works into locals
 * and assigns the members only after every check passes, so a throw leaves the picture as it was;
 * every successful load or clear then calls the change hook. Copies share the decoded pixel buffer
 * through a shared pointer.
 */
#include "ui/Picture.h"

#include <cstdint>
#include <cstdlib>

#include "base/FileStream.h"
#include "base/Path.h"
#include "base/PictureSize.h"
#include "base/Text.h"
#include "ui/Backend.h"
#include "ui/JpegDecoder.h"

namespace ui {

namespace {

// The top byte is widened before shifting so the value never goes through a signed int shift into
// the sign bit.
uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

std::string Extension(const std::string& path) {
    std::string name = base::ExtractFileName(path);
    size_t dot = name.rfind('.');
    // The extension keeps its dot and is lowercased, so "A.BMP" gives ".bmp"; a name without a dot
    // gives an empty string.
    return dot == std::string::npos ? std::string() : base::LowerCase(name.substr(dot));
}

}  // namespace

bool ReadBitmapSize(std::string_view bytes, int& w, int& h) {
    // 26 bytes cover the 14-byte file header plus the info header's size field and its width and
    // height fields.
    if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M') return false;
    auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    uint32_t header = Le32(p + 14);
    long long width, height;
    // A 12-byte core header stores 16-bit sizes; headers of 40 bytes or more store signed 32-bit
    // ones.
    if (header == 12) {
        width = Le16(p + 18);
        height = Le16(p + 20);
    } else if (header >= 40) {
        width = static_cast<int32_t>(Le32(p + 18));
        height = static_cast<int32_t>(Le32(p + 22));
        if (height < 0) height = -height;  // in 64 bits: INT32_MIN has no 32-bit opposite
    } else {
        return false;
    }
    if (!base::PictureSizeAllowed(width, height)) return false;
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}

namespace {

// A device-independent bitmap as a resource holds it (the file without its file header):
// uncompressed, 1, 4, 8, 24 or 32 bits a pixel.
bool DecodeDib(const std::string& dib, int& w, int& h, std::vector<uint32_t>& out) {
    auto* p = reinterpret_cast<const unsigned char*>(dib.data());
    const size_t size = dib.size();
    if (size < 40) return false;
    const uint32_t header = Le32(p);
    if (header < 40 || header > size) return false;
    const int32_t width = static_cast<int32_t>(Le32(p + 4)), height = static_cast<int32_t>(Le32(p + 8));
    const int bits = Le16(p + 14);
    const uint32_t compression = Le32(p + 16);
    if (width <= 0 || height == 0 || compression != 0 ||
        !base::PictureSizeAllowed(width, height < 0 ? -static_cast<long long>(height) : height))
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
    uint32_t colours = bits <= 8 ? Le32(p + 32) : 0;
    // A palette count of zero, or one above what the bit depth can index, means the full 2^bits
    // entries, for example 256 at 8 bits.
    if (bits <= 8 && (colours == 0 || colours > (1u << bits))) colours = 1u << bits;
    const size_t palette = header, data = palette + 4 * size_t(colours);
    const bool bottom_up = height > 0;
    w = width;
    h = bottom_up ? height : -height;
    // Rows are padded to 4 bytes: a width of 10 at 24 bits is 30 bytes, which rounds up to 32.
    const size_t stride = (size_t(w) * bits + 31) / 32 * 4;
    // The pixel rows are compared with the bytes left after the palette, so every row read below
    // falls within the buffer.
    if (data > size || stride * size_t(h) > size - data) return false;
    out.assign(size_t(w) * size_t(h), 0);
    auto colour = [&](uint32_t index) -> uint32_t {
        // Indices past the palette become opaque black.
        if (index >= colours) return 0xFF000000;
        const unsigned char* c = p + palette + 4 * size_t(index);
        return 0xFF000000u | (uint32_t(c[2]) << 16) | (uint32_t(c[1]) << 8) | c[0];
    };
    for (int y = 0; y < h; ++y) {
        // A positive height means bottom-up storage, so output row 0 comes from the last stored
        // row.
        const unsigned char* row = p + data + stride * size_t(bottom_up ? h - 1 - y : y);
        uint32_t* to = out.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x) {
            switch (bits) {
                // Pixels pack from the high bit: at 1 bit, x = 10 reads byte 1, bit 5.
                case 1: to[x] = colour((row[x / 8] >> (7 - x % 8)) & 1); break;
                case 4: to[x] = colour(x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0xF); break;
                case 8: to[x] = colour(row[x]); break;
                default: {
                    const unsigned char* c = row + size_t(x) * (bits / 8);
                    // Stored bytes come in blue, green, red order; 32-bit pixels ignore their
                    // fourth byte.
                    to[x] = 0xFF000000u | (uint32_t(c[2]) << 16) | (uint32_t(c[1]) << 8) | c[0];
                }
            }
        }
    }
    return true;
}

}  // namespace

Picture& Picture::operator=(const Picture& other) {
    if (this == &other) return *this;
    file_ = other.file_;
    resource_ = other.resource_;
    format_ = other.format_;
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.pixels_;
    // The change hook is not copied; this picture keeps its own hook and fires it.
    Changed();
    return *this;
}

const std::vector<uint32_t>& Picture::Pixels() const {
    static const std::vector<uint32_t> kNone;
    return pixels_ ? *pixels_ : kNone;
}

void Picture::LoadFromFile(const std::string& path) {
    std::string ext = Extension(path);
    Format format;
    if (ext == ".bmp")
        format = Format::Bitmap;
    else if (ext == ".jpg" || ext == ".jpeg")
        format = Format::Jpeg;
    else
        throw InvalidGraphic("Unknown picture file extension (" + ext + ")");

    // A bitmap's header sits at the start; a JPEG is read whole to be decoded.
    std::string bytes;
    {
        base::FileStream file(path, base::FileStream::OpenRead);
        // A bitmap only needs its header, so 64 bytes are read; a short read shrinks the buffer to
        // the bytes that arrived.
        size_t want = format == Format::Bitmap ? 64 : static_cast<size_t>(file.Size());
        bytes.resize(want);
        bytes.resize(file.Read(bytes.data(), want));
    }
    int w = 0, h = 0;
    std::shared_ptr<const std::vector<uint32_t>> pixels;
    if (format == Format::Bitmap) {
        if (!ReadBitmapSize(bytes, w, h)) throw InvalidGraphic("Bitmap image is not valid");
    } else {
        DecodedJpeg jpeg;
        std::string why;
        if (!DecodeJpeg(bytes, jpeg, why)) throw InvalidGraphic("JPEG image is not valid (" + why + ")");
        w = jpeg.width;
        h = jpeg.height;
        pixels = std::make_shared<const std::vector<uint32_t>>(std::move(jpeg.pixels));
    }
    file_ = path;
    resource_.clear();
    format_ = format;
    width_ = w;
    height_ = h;
    pixels_ = std::move(pixels);
    Changed();
}

void Picture::LoadFromResourceName(const std::string& name) {
    std::string dib;
    if (!CurrentBackend().FindBitmapResource(name, dib)) throw ResourceNotFound(name);
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    if (!DecodeDib(dib, w, h, pixels)) throw InvalidGraphic("Bitmap image is not valid");
    file_.clear();
    resource_ = name;
    format_ = Format::Bitmap;
    width_ = w;
    height_ = h;
    pixels_ = std::make_shared<const std::vector<uint32_t>>(std::move(pixels));
    Changed();
}

void Picture::Clear() {
    if (Empty() && file_.empty()) return;
    file_.clear();
    resource_.clear();
    format_ = Format::None;
    width_ = height_ = 0;
    pixels_.reset();
    Changed();
}

}  // namespace ui
