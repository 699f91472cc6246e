#include "ui/Picture.h"

#include <cstdint>
#include <cstdlib>

#include "base/FileStream.h"
#include "base/Path.h"
#include "base/Text.h"

namespace ui {

namespace {

uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint16_t Be16(const unsigned char* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

std::string Extension(const std::string& path) {
    std::string name = base::ExtractFileName(path);
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : base::LowerCase(name.substr(dot));
}

// Width and height from a BMP's info header (core or Windows header; a negative height is a
// top-down bitmap).
bool ReadBitmapSize(const std::string& bytes, int& w, int& h) {
    if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M') return false;
    auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    uint32_t header = Le32(p + 14);
    if (header == 12) {
        w = Le16(p + 18);
        h = Le16(p + 20);
    } else if (header >= 40 && bytes.size() >= 26) {
        w = static_cast<int32_t>(Le32(p + 18));
        h = std::abs(static_cast<int32_t>(Le32(p + 22)));
    } else {
        return false;
    }
    return w > 0 && h > 0;
}

// Width and height from the first start-of-frame marker of a JPEG stream.
bool ReadJpegSize(const std::string& bytes, int& w, int& h) {
    auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t n = bytes.size(), i = 2;
    if (n < 4 || p[0] != 0xFF || p[1] != 0xD8) return false;
    while (i + 4 <= n) {
        if (p[i] != 0xFF) return false;
        unsigned char marker = p[i + 1];
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;
            continue;
        }
        uint16_t len = Be16(p + i + 2);
        bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            if (i + 9 > n) return false;
            h = Be16(p + i + 5);
            w = Be16(p + i + 7);
            return w > 0 && h > 0;
        }
        i += 2 + len;
    }
    return false;
}

}  // namespace

Picture& Picture::operator=(const Picture& other) {
    if (this == &other) return *this;
    file_ = other.file_;
    format_ = other.format_;
    width_ = other.width_;
    height_ = other.height_;
    Changed();
    return *this;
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

    // The headers sit at the start; a JPEG's frame marker may follow long metadata.
    std::string bytes;
    {
        base::FileStream file(path, base::FileStream::OpenRead);
        size_t want = format == Format::Bitmap ? 64 : static_cast<size_t>(file.Size());
        bytes.resize(want);
        bytes.resize(file.Read(bytes.data(), want));
    }
    int w = 0, h = 0;
    bool ok = format == Format::Bitmap ? ReadBitmapSize(bytes, w, h) : ReadJpegSize(bytes, w, h);
    if (!ok) throw InvalidGraphic(format == Format::Bitmap ? "Bitmap image is not valid" : "JPEG image is not valid");
    file_ = path;
    format_ = format;
    width_ = w;
    height_ = h;
    Changed();
}

void Picture::Clear() {
    if (Empty() && file_.empty()) return;
    file_.clear();
    format_ = Format::None;
    width_ = height_ = 0;
    Changed();
}

}  // namespace ui
