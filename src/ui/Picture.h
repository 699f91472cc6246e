#pragma once
#include <functional>
#include <stdexcept>
#include <string>

namespace ui {

// A file that is not a picture this layer reads (bad header, unknown extension).
class InvalidGraphic : public std::runtime_error {
public:
    explicit InvalidGraphic(const std::string& message) : std::runtime_error(message) {}
};

// A picture loaded from a file: the core keeps the path and the size read from the file's header
// (BMP, and JPEG for the installer's page pictures); the backend reads the pixels when it paints.
class Picture {
public:
    enum class Format { None, Bitmap, Jpeg };

    Picture() = default;
    Picture(const Picture& other) : file_(other.file_), format_(other.format_), width_(other.width_), height_(other.height_) {}
    Picture& operator=(const Picture& other);

    // Throws base's file errors when the file cannot be read, InvalidGraphic when it is not a
    // picture; the picture is unchanged then.
    void LoadFromFile(const std::string& path);
    void Clear();

    bool Empty() const { return format_ == Format::None; }
    Format GetFormat() const { return format_; }
    const std::string& FileName() const { return file_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    void SetOnChange(std::function<void()> hook) { on_change_ = std::move(hook); }

private:
    void Changed() {
        if (on_change_) on_change_();
    }

    std::string file_;
    Format format_ = Format::None;
    int width_ = 0, height_ = 0;
    std::function<void()> on_change_;
};

}  // namespace ui
