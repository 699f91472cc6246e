#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/Font.h"
#include "ui/Picture.h"
#include "ui/Canvas.h"
#include "ui/Types.h"

// Drawing helpers shared by the peers: colours, cached GDI objects, text in lines.
namespace ui::win32 {

std::wstring Wide(const std::string& gbk);
std::string Narrow(const std::wstring& text);
// Byte position in GBK text <-> position in its UTF-16 form (one unit per character).
int WidePos(const std::string& gbk, int bytePos);
int BytePos(const std::string& gbk, int widePos);

// What a colour paints with: system colours are resolved now; "the control's default" gives
// `fallback`; "no colour" paints white, as the platform paints the class library's value for it.
COLORREF ToColorRef(Color color, COLORREF fallback = RGB(255, 255, 255));

// Cached objects, owned by the cache and released when the application ends.
HBRUSH SolidBrush(COLORREF color);
HFONT FontHandle(const Font& font);
// A BMP file (program path) as a bitmap; null when it cannot be read. The transparent colour of
// a picture is the colour of its bottom-left pixel.
HBITMAP BitmapHandle(const std::string& path);
// A bitmap resource of the running program, by name.
HBITMAP ResourceBitmapHandle(const std::string& name);
// What a bitmap picture paints from (its file or its resource); null for other pictures.
HBITMAP PictureBitmap(const Picture& picture);
// The bytes of the program's bitmap resource of that name; false when it has none.
bool FindBitmapResource(const std::string& name, std::string& dib);
COLORREF BitmapTransparentColor(HBITMAP bitmap);
void ReleaseGdiCaches();

// Text broken into lines: at line breaks, and with width > 0 also where a line would grow past
// the width (after blanks, between Chinese characters, or inside a word too long for a line).
std::vector<std::wstring> WrapText(HDC dc, const std::wstring& text, int width);
int LineHeight(HDC dc);
SIZE MeasureLines(HDC dc, const std::vector<std::wstring>& lines);

using ui::TextBlock;
// Draws GBK text into `rect` in the DC's font and text colour, background transparent.
void DrawTextBlock(HDC dc, const RECT& rect, const std::string& text, const TextBlock& how);
// Text of a disabled control: the raised highlight under the shadow, as the class library draws it.
void DrawDisabledTextBlock(HDC dc, const RECT& rect, const std::string& text, const TextBlock& how);

// A 3-D frame `width` pixels thick; the rectangle shrinks by it.
void Frame3D(HDC dc, RECT& rect, COLORREF topLeft, COLORREF bottomRight, int width);
void FillSolid(HDC dc, const RECT& rect, COLORREF color);

// Draws part of a bitmap, its transparent colour left out when `transparent`.
void DrawBitmap(HDC dc, const RECT& dest, HBITMAP bitmap, const RECT& source, bool transparent);
// Draws decoded 32-bit pixels (rows from the top, 0xAARRGGBB) into `dest`, stretched to fit it.
void DrawPixels(HDC dc, const RECT& dest, const uint32_t* pixels, int width, int height);

// A DC whose drawing lands on `target` at once when it is released: paints without flicker.
class BufferedPaint {
public:
    BufferedPaint(HDC target, const RECT& area);
    ~BufferedPaint();
    BufferedPaint(const BufferedPaint&) = delete;
    BufferedPaint& operator=(const BufferedPaint&) = delete;
    HDC Dc() const { return dc_; }

private:
    HDC target_;
    RECT area_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

}  // namespace ui::win32
