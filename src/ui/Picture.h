#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// A file that is not a picture this layer reads (bad header, unknown extension).
class InvalidGraphic : public std::runtime_error {
public:
    explicit InvalidGraphic(const std::string& message) : std::runtime_error(message) {}
};

// Width and height from a BMP's file and info header (core or Windows header; a negative height
// is a top-down bitmap). False when the bytes are no bitmap or the size is beyond
// base::PictureSizeAllowed.
bool ReadBitmapSize(std::string_view bytes, int& w, int& h);

// A bitmap the program does not carry under that name.
class ResourceNotFound : public std::runtime_error {
public:
    explicit ResourceNotFound(const std::string& name) : std::runtime_error("Resource " + name + " not found") {}
};

// A picture loaded from a file or from the program's bitmap resources. A BMP file: the core keeps
// the path and the size from its header, and the backend reads the pixels when it paints. A JPEG
// (the installer's page picture) is decoded here, with libjpeg, so every backend gets the same
// pixels and a bad file fails at the load. A bitmap resource is decoded here too, so the tests see
// what the backend paints from the same resource.
class Picture {
public:
    enum class Format { None, Bitmap, Jpeg };

    Picture() = default;
    Picture(const Picture& other)
        : file_(other.file_), resource_(other.resource_), format_(other.format_), width_(other.width_), height_(other.height_), pixels_(other.pixels_) {}
    Picture& operator=(const Picture& other);

    // Throws base's file errors when the file cannot be read, InvalidGraphic when it is not a
    // picture; the picture is unchanged then.
    void LoadFromFile(const std::string& path);
    // The bitmap resource of that name (case does not matter); throws ResourceNotFound when the
    // program has none, InvalidGraphic when it is not a bitmap this layer reads.
    void LoadFromResourceName(const std::string& name);
    void Clear();

    bool Empty() const { return format_ == Format::None; }
    Format GetFormat() const { return format_; }
    const std::string& FileName() const { return file_; }
    // The resource's name as the program asked for it; empty for a picture from a file.
    const std::string& ResourceName() const { return resource_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The decoded pixels of a JPEG or a bitmap resource, Width() x Height(), rows from the top,
    // 0xAARRGGBB with alpha 255; empty for a bitmap file. Copies of a picture share them.
    const std::vector<uint32_t>& Pixels() const;

    void SetOnChange(std::function<void()> hook) { on_change_ = std::move(hook); }

private:
    void Changed() {
        if (on_change_) on_change_();
    }

    std::string file_;
    std::string resource_;
    Format format_ = Format::None;
    int width_ = 0, height_ = 0;
    std::shared_ptr<const std::vector<uint32_t>> pixels_;
    std::function<void()> on_change_;
};

}  // namespace ui
