#pragma once
#include <windows.h>

#include <map>
#include <string>
#include <tuple>

namespace media::win32 {

// The pictures of the page on show, decoded once and scaled to the size they are shown at, as
// 32-bit bitmaps with premultiplied alpha (the clear pixels of a GIF stay clear).
class PageImages {
public:
    PageImages() = default;
    ~PageImages() { Clear(); }
    PageImages(const PageImages&) = delete;
    PageImages& operator=(const PageImages&) = delete;

    // Draws the picture at `path` (a program path) into the rectangle; a file that cannot be
    // read or is no GIF draws nothing.
    void Draw(HDC dc, const std::string& path, const RECT& rect);
    // Forgets every picture: a new page may come with rewritten files.
    void Clear();

private:
    HBITMAP Bitmap(const std::string& path, int width, int height);

    std::map<std::tuple<std::string, int, int>, HBITMAP> bitmaps_;
};

}  // namespace media::win32
