/*
 * Gives the win32 peers text conversion, colour resolution, cached GDI objects and text layout.
 * Strings cross between the core's GBK and UTF-16 through Wide and Narrow, and positions through
 * WidePos and BytePos. Brushes, fonts and bitmaps are kept in three function-local maps, keyed by
 * colour, by font attributes, and by path or resource name. The handles these maps give out are
 * shared, so callers do not delete them; ReleaseGdiCaches deletes them all and empties the maps.
 * Text is split into lines by WrapText, measured with the DC's font, and each line is drawn with
 * its own DT_SINGLELINE call.
 */
#include "ui/win32/Gdi.h"

#include <algorithm>
#include <cwchar>
#include <map>
#include <tuple>

#include "base/Gbk.h"
#include "base/Path.h"
#include "base/Text.h"
#include "base/WideText.h"
#include "ui/Accelerator.h"

namespace ui::win32 {

std::wstring Wide(const std::string& gbk) { return base::GbkToWide(gbk); }
std::string Narrow(const std::wstring& text) { return base::WideToGbk(text); }

// Walks whole characters from the start, counting one unit for each, until the byte position is
// reached. A position inside a two-byte character counts that character: byte 1 of a leading
// two-byte character gives 1. A position past the end gives the character count.
int WidePos(const std::string& gbk, int bytePos) {
    int units = 0;
    size_t i = 0;
    while (i < gbk.size() && static_cast<int>(i) < bytePos) {
        i += base::GbkCharLength(gbk, i);
        ++units;
    }
    return units;
}

// Steps over widePos characters. A count past the end gives the text's length in bytes, and a
// count of zero or less gives 0.
int BytePos(const std::string& gbk, int widePos) {
    size_t i = 0;
    for (int units = 0; i < gbk.size() && units < widePos; ++units) i += base::GbkCharLength(gbk, i);
    return static_cast<int>(i);
}

COLORREF ToColorRef(Color color, COLORREF fallback) {
    // What the platform's GDI makes of the class library's "no colour" value: its low bytes, white.
    if (color == kColorNone) return RGB(255, 255, 255);
    if (color == kColorDefault) return fallback;
    // A system colour carries its COLOR_ index in its low byte.
    if (color & kSystemColor) return GetSysColor(static_cast<int>(color & 0xFF));
    // Otherwise the top byte is dropped and the rest is used as the COLORREF.
    return color & 0xFFFFFF;
}

namespace {

// Holds a cached bitmap and the transparent colour read when it was loaded. A failed load is
// cached too, with a null bitmap.
struct BitmapEntry {
    HBITMAP bitmap = nullptr;
    COLORREF transparent = 0;
};

// Each cache is a function-local static, built on first use and emptied only by ReleaseGdiCaches.
std::map<COLORREF, HBRUSH>& Brushes() {
    static std::map<COLORREF, HBRUSH> brushes;
    return brushes;
}

using FontKey = std::tuple<std::string, int, unsigned>;
std::map<FontKey, HFONT>& Fonts() {
    static std::map<FontKey, HFONT> fonts;
    return fonts;
}

std::map<std::string, BitmapEntry>& Bitmaps() {
    static std::map<std::string, BitmapEntry> bitmaps;
    return bitmaps;
}

// Code-point ranges for CJK scripts, fullwidth forms and Hangul syllables; a line may break before
// or after any of these.
bool IsCjk(wchar_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0xAC00 && c <= 0xD7AF);
}

// Closing punctuation stays on the line of the character before it.
bool NoBreakBefore(wchar_t c) {
    static const wchar_t kClosers[] = L"，。！？；：、）》」』】〕,.!?;:)]}";
    // c != 0 is needed because wcschr also finds the terminator, which would otherwise make a null
    // character count as a closer.
    return c != 0 && std::wcschr(kClosers, c) != nullptr;
}

// Decides whether a line may end between t[k-1] and t[k], so k must lie between 1 and t.size() -
// 1. A break is allowed after a blank or beside a CJK character, but never before a closer such as
// a full stop.
bool BreakBetween(const std::wstring& t, size_t k) {
    wchar_t a = t[k - 1], b = t[k];
    if (NoBreakBefore(b)) return false;
    return a == L' ' || a == L'\t' || IsCjk(a) || IsCjk(b);
}

// Each pass asks GDI how many characters fit in the width, then searches back from there for the
// last allowed break. For example, "hello world" with room for 8 characters: fit is 8, the search
// finds k = 6 after the space, the line is "hello" with the trailing space dropped, and the next
// line starts at "world".
void WrapParagraph(HDC dc, const std::wstring& p, int width, std::vector<std::wstring>& out) {
    size_t pos = 0;
    const size_t n = p.size();
    // An empty paragraph still gives one empty line, so a blank line between breaks keeps its
    // height.
    if (n == 0) {
        out.emplace_back();
        return;
    }
    while (pos < n) {
        int fit = 0;
        SIZE size{};
        GetTextExtentExPointW(dc, p.c_str() + pos, static_cast<int>(n - pos), width, &fit, nullptr, &size);
        if (fit >= static_cast<int>(n - pos)) {
            out.push_back(p.substr(pos));
            break;
        }
        // At least one character is taken even when none fits, so a tiny width cannot stall the
        // loop.
        size_t end = pos + std::max(fit, 1);
        size_t brk = 0;
        for (size_t k = end; k > pos; --k)
            if (BreakBetween(p, k)) {
                brk = k;
                break;
            }
        // When there is no break point, the word is cut where the width ran out.
        if (brk == 0) brk = end;
        size_t line_end = brk;
        while (line_end > pos && p[line_end - 1] == L' ') --line_end;
        out.push_back(p.substr(pos, line_end - pos));
        pos = brk;
        while (pos < n && p[pos] == L' ') ++pos;
    }
}

UINT AlignFlag(HAlign a) {
    switch (a) {
        case HAlign::Center: return DT_CENTER;
        case HAlign::Right: return DT_RIGHT;
        default: return DT_LEFT;
    }
}

}  // namespace

// Makes one brush per colour on first request and keeps it until ReleaseGdiCaches; callers must
// not delete it.
HBRUSH SolidBrush(COLORREF color) {
    auto& brushes = Brushes();
    auto it = brushes.find(color);
    if (it != brushes.end()) return it->second;
    HBRUSH b = CreateSolidBrush(color);
    brushes.emplace(color, b);
    return b;
}

// Each distinct name, height and style combination is created once and then returned from the
// cache.
HFONT FontHandle(const Font& font) {
    FontKey key{font.Name(), font.Height(), font.Style()};
    auto& fonts = Fonts();
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    LOGFONTW lf{};
    lf.lfHeight = -font.Height();  // the character height, as the screens give it
    lf.lfWeight = (font.Style() & kBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (font.Style() & kItalic) ? TRUE : FALSE;
    lf.lfUnderline = (font.Style() & kUnderline) ? TRUE : FALSE;
    lf.lfStrikeOut = (font.Style() & kStrikeOut) ? TRUE : FALSE;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    // The face name is cut to LF_FACESIZE - 1 units, so the zero-filled lfFaceName keeps its
    // terminator.
    std::wstring face = Wide(font.Name()).substr(0, LF_FACESIZE - 1);
    std::copy(face.begin(), face.end(), lf.lfFaceName);
    HFONT f = CreateFontIndirectW(&lf);
    fonts.emplace(key, f);
    return f;
}

namespace {

// Keeps a loaded bitmap with its transparent colour, the colour of its bottom-left pixel.
HBITMAP Remember(const std::string& key, HBITMAP bitmap) {
    BitmapEntry entry;
    entry.bitmap = bitmap;
    if (entry.bitmap != nullptr) {
        BITMAP bm{};
        GetObjectW(entry.bitmap, sizeof bm, &bm);
        HDC mem = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(mem, entry.bitmap);
        // The bitmap is selected into a memory DC because GetPixel reads from a DC; row bmHeight -
        // 1 is the bottom row.
        entry.transparent = GetPixel(mem, 0, bm.bmHeight - 1);
        SelectObject(mem, old);
        DeleteDC(mem);
    }
    // Null bitmaps are cached as well, so a file that failed to load is not tried again.
    Bitmaps().emplace(key, entry);
    return entry.bitmap;
}

}  // namespace

// The cache is keyed by the path exactly as given, so two spellings of one file load it twice.
HBITMAP BitmapHandle(const std::string& path) {
    auto it = Bitmaps().find(path);
    if (it != Bitmaps().end()) return it->second.bitmap;
    return Remember(path, static_cast<HBITMAP>(LoadImageW(nullptr, base::NativePath(path).c_str(), IMAGE_BITMAP, 0, 0,
                                                          LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
}

// The key uses the upper-cased name, so names that differ only in case share one entry.
HBITMAP ResourceBitmapHandle(const std::string& name) {
    // "*" never starts a path, so resource keys and file keys do not meet.
    const std::string key = "*" + base::UpperCase(name);
    auto it = Bitmaps().find(key);
    if (it != Bitmaps().end()) return it->second.bitmap;
    return Remember(key, static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), Wide(name).c_str(), IMAGE_BITMAP,
                                                         0, 0, LR_CREATEDIBSECTION)));
}

HBITMAP PictureBitmap(const Picture& picture) {
    if (picture.GetFormat() != Picture::Format::Bitmap) return nullptr;
    // When both are set, the resource name wins over the file name.
    return picture.ResourceName().empty() ? BitmapHandle(picture.FileName()) : ResourceBitmapHandle(picture.ResourceName());
}

bool FindBitmapResource(const std::string& name, std::string& dib) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, Wide(name).c_str(), RT_BITMAP);
    if (found == nullptr) return false;
    HGLOBAL loaded = LoadResource(module, found);
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) return false;
    // The bytes are copied out of the module's image. A bitmap resource is stored without a BMP
    // file header.
    dib.assign(static_cast<const char*>(bytes), SizeofResource(module, found));
    return true;
}

// This is a linear search over the cache. A bitmap that was not loaded through the cache gets
// white as its transparent colour.
COLORREF BitmapTransparentColor(HBITMAP bitmap) {
    for (const auto& [path, entry] : Bitmaps())
        if (entry.bitmap == bitmap) return entry.transparent;
    return RGB(255, 255, 255);
}

// Handles given out earlier become invalid; the next request for each one creates a new object.
void ReleaseGdiCaches() {
    for (auto& [c, b] : Brushes()) DeleteObject(b);
    Brushes().clear();
    for (auto& [k, f] : Fonts()) DeleteObject(f);
    Fonts().clear();
    for (auto& [p, e] : Bitmaps())
        if (e.bitmap) DeleteObject(e.bitmap);
    Bitmaps().clear();
}

// A \r\n pair counts as one break, and so does a lone \r or \n. For example, "a\r\n\r\nb" gives
// "a", "", "b", while "a\n" gives only "a". Empty text gives one empty line.
std::vector<std::wstring> WrapText(HDC dc, const std::wstring& text, int width) {
    std::vector<std::wstring> lines;
    size_t start = 0;
    for (;;) {
        size_t brk = text.find_first_of(L"\r\n", start);
        std::wstring para = text.substr(start, brk == std::wstring::npos ? std::wstring::npos : brk - start);
        if (width > 0)
            WrapParagraph(dc, para, width, lines);
        else
            lines.push_back(para);
        if (brk == std::wstring::npos) break;
        start = brk + ((text[brk] == L'\r' && brk + 1 < text.size() && text[brk + 1] == L'\n') ? 2 : 1);
        if (start >= text.size()) break;  // a final break starts no line of its own
    }
    return lines;
}

int LineHeight(HDC dc) {
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    return tm.tmHeight;
}

// The width is that of the widest line. The height is one line height per line, counting at least
// one line, so an empty list measures as one blank line.
SIZE MeasureLines(HDC dc, const std::vector<std::wstring>& lines) {
    SIZE total{0, 0};
    for (const std::wstring& line : lines) {
        SIZE s{};
        if (!line.empty()) GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &s);
        total.cx = std::max(total.cx, s.cx);
    }
    total.cy = LineHeight(dc) * static_cast<int>(std::max<size_t>(lines.size(), 1));
    return total;
}

void DrawTextBlock(HDC dc, const RECT& rect, const std::string& text, const TextBlock& how) {
    SetBkMode(dc, TRANSPARENT);
    const int width = rect.right - rect.left;
    // With accelerator set, one unwrapped line is drawn in a single call that lets DrawTextW
    // underline the accelerator. Otherwise the text goes through StripAccelerator and is drawn
    // with DT_NOPREFIX, so an & prints as itself.
    const bool single = how.accelerator && !how.wordWrap && text.find_first_of("\r\n") == std::string::npos;
    std::vector<std::wstring> lines;
    if (single)
        lines.push_back(Wide(text));
    else
        lines = WrapText(dc, Wide(how.accelerator ? StripAccelerator(text) : text), how.wordWrap ? width : 0);
    const int lh = LineHeight(dc);
    const int total = lh * static_cast<int>(lines.size());
    int y = rect.top;
    // For example, a rect 100 high holding three 16-pixel lines starts at top + 26. Text taller
    // than the rect starts above its top when centred or bottom-aligned.
    if (how.layout == VAlign::Center)
        y += (rect.bottom - rect.top - total) / 2;
    else if (how.layout == VAlign::Bottom)
        y = rect.bottom - total;
    const UINT flags = DT_SINGLELINE | DT_EXPANDTABS | AlignFlag(how.align) | (single ? 0 : DT_NOPREFIX);
    for (const std::wstring& line : lines) {
        RECT lr{rect.left, y, rect.right, y + lh};
        if (!line.empty()) DrawTextW(dc, line.c_str(), static_cast<int>(line.size()), &lr, flags);
        y += lh;
    }
}

// The highlight copy is drawn one pixel down and to the right first, so the shadow copy on top
// leaves it showing as an edge. The DC is left with the shadow colour selected.
void DrawDisabledTextBlock(HDC dc, const RECT& rect, const std::string& text, const TextBlock& how) {
    RECT r = rect;
    OffsetRect(&r, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawTextBlock(dc, r, text, how);
    SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
    DrawTextBlock(dc, rect, text, how);
}

void FillSolid(HDC dc, const RECT& rect, COLORREF color) { FillRect(dc, &rect, SolidBrush(color)); }

// Each pass draws a one-pixel ring and shrinks rect by one on every side, stopping early once the
// rectangle is used up; width 2 on a 10x10 rect leaves 6x6. The bottom-right colour is drawn last,
// so it wins at the top-right and bottom-left corners.
void Frame3D(HDC dc, RECT& rect, COLORREF topLeft, COLORREF bottomRight, int width) {
    for (int i = 0; i < width && rect.right > rect.left && rect.bottom > rect.top; ++i) {
        FillSolid(dc, {rect.left, rect.top, rect.right, rect.top + 1}, topLeft);
        FillSolid(dc, {rect.left, rect.top, rect.left + 1, rect.bottom}, topLeft);
        FillSolid(dc, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
        FillSolid(dc, {rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
        InflateRect(&rect, -1, -1);
    }
}

void DrawBitmap(HDC dc, const RECT& dest, HBITMAP bitmap, const RECT& source, bool transparent) {
    if (bitmap == nullptr) return;
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, bitmap);
    const int dw = dest.right - dest.left, dh = dest.bottom - dest.top;
    const int sw = source.right - source.left, sh = source.bottom - source.top;
    // TransparentBlt uses the cached transparent colour. When the sizes match, a plain BitBlt is
    // used; any other size is stretched with COLORONCOLOR, and the previous stretch mode is
    // restored afterwards.
    if (transparent) {
        TransparentBlt(dc, dest.left, dest.top, dw, dh, mem, source.left, source.top, sw, sh,
                       BitmapTransparentColor(bitmap));
    } else if (dw == sw && dh == sh) {
        BitBlt(dc, dest.left, dest.top, dw, dh, mem, source.left, source.top, SRCCOPY);
    } else {
        int mode = SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, dest.left, dest.top, dw, dh, mem, source.left, source.top, sw, sh, SRCCOPY);
        SetStretchBltMode(dc, mode);
    }
    SelectObject(mem, old);
    DeleteDC(mem);
}

void DrawPixels(HDC dc, const RECT& dest, const uint32_t* pixels, int width, int height) {
    if (pixels == nullptr || width <= 0 || height <= 0) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, matching the row order; with 32-bit BI_RGB the top
    // byte of each pixel is not used.
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    int mode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, 0, 0, width, height, pixels,
                  &info, DIB_RGB_COLORS, SRCCOPY);
    SetStretchBltMode(dc, mode);
}

// Drawing goes to an off-screen bitmap the size of area, at least 1x1, whose origin is moved so
// callers draw in target coordinates. The destructor copies the bitmap onto area of target, so the
// object must be destroyed before target's DC is released.
BufferedPaint::BufferedPaint(HDC target, const RECT& area) : target_(target), area_(area) {
    const int w = std::max<int>(1, area.right - area.left), h = std::max<int>(1, area.bottom - area.top);
    dc_ = CreateCompatibleDC(target);
    bitmap_ = CreateCompatibleBitmap(target, w, h);
    old_ = SelectObject(dc_, bitmap_);
    SetWindowOrgEx(dc_, area.left, area.top, nullptr);
}

BufferedPaint::~BufferedPaint() {
    BitBlt(target_, area_.left, area_.top, area_.right - area_.left, area_.bottom - area_.top, dc_, area_.left,
           area_.top, SRCCOPY);
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

}  // namespace ui::win32
