#include "ui/Picture.h"

#include <cstdint>
#include <cstdlib>

#include "base/FileStream.h"
#include "base/Path.h"
#include "base/PictureSize.h"
#include "base/Text.h"
#include "ui/JpegDecoder.h"

namespace ui {

namespace {

uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

std::string Extension(const std::string& path) {
    std::string name = base::ExtractFileName(path);
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : base::LowerCase(name.substr(dot));
}

}  // namespace

bool ReadBitmapSize(std::string_view bytes, int& w, int& h) {
    if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M') return false;
    auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    uint32_t header = Le32(p + 14);
    long long width, height;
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

Picture& Picture::operator=(const Picture& other) {
    if (this == &other) return *this;
    file_ = other.file_;
    format_ = other.format_;
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.pixels_;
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
    format_ = format;
    width_ = w;
    height_ = h;
    pixels_ = std::move(pixels);
    Changed();
}

void Picture::Clear() {
    if (Empty() && file_.empty()) return;
    file_.clear();
    format_ = Format::None;
    width_ = height_ = 0;
    pixels_.reset();
    Changed();
}

}  // namespace ui
