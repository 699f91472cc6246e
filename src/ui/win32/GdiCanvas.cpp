/*
 * Implements the backend's drawing surface on one GDI device context, turning each Canvas call
 * into GDI calls on dc_. Rectangles and colours are converted through ToRect and ToColorRef.
 * Shapes build a temporary pen and brush from PenSpec and BrushSpec, select them, draw, and then
 * put the DC's previous objects back before deleting their own. Text calls select the requested
 * font and leave it selected. Pictures take one of two paths: a JPEG is drawn from its decoded
 * pixel buffer, and every other format through the HBITMAP that PictureBitmap yields.
 */
#include "ui/win32/GdiCanvas.h"

#include <cstdint>
#include <vector>

#include "ui/win32/Gdi.h"

namespace ui::win32 {

namespace {

// Copies the fields one for one with no normalising, so an inverted Rect stays inverted.
RECT ToRect(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

// Returns a new GDI brush that the caller must delete. Clear, and any style not listed, yields
// nullptr, which Figure replaces with the stock NULL_BRUSH so the interior is left unpainted.
HBRUSH FigureBrush(const BrushSpec& b) {
    // White is the fallback given to ToColorRef for the brush; Figure gives black for the pen.
    const COLORREF c = ToColorRef(b.color, RGB(255, 255, 255));
    switch (b.style) {
        case BrushStyle::Solid: return CreateSolidBrush(c);
        case BrushStyle::Clear: return nullptr;
        case BrushStyle::Horizontal: return CreateHatchBrush(HS_HORIZONTAL, c);
        case BrushStyle::Vertical: return CreateHatchBrush(HS_VERTICAL, c);
        case BrushStyle::FDiagonal: return CreateHatchBrush(HS_FDIAGONAL, c);
        case BrushStyle::BDiagonal: return CreateHatchBrush(HS_BDIAGONAL, c);
        case BrushStyle::Cross: return CreateHatchBrush(HS_CROSS, c);
        case BrushStyle::DiagCross: return CreateHatchBrush(HS_DIAGCROSS, c);
    }
    return nullptr;
}

// Solid, and any style not listed, maps to PS_SOLID.
int PenStyleOf(PenStyle s) {
    switch (s) {
        case PenStyle::Dash: return PS_DASH;
        case PenStyle::Dot: return PS_DOT;
        case PenStyle::DashDot: return PS_DASHDOT;
        case PenStyle::DashDotDot: return PS_DASHDOTDOT;
        case PenStyle::Clear: return PS_NULL;
        case PenStyle::InsideFrame: return PS_INSIDEFRAME;
        default: return PS_SOLID;
    }
}

}  // namespace

void GdiCanvas::Fill(const Rect& r, Color color) { FillSolid(dc_, ToRect(r), ToColorRef(color)); }

void GdiCanvas::Frame(const Rect& r, Color topLeft, Color bottomRight, int width) {
    RECT rect = ToRect(r);
    Frame3D(dc_, rect, ToColorRef(topLeft), ToColorRef(bottomRight), width);
}

void GdiCanvas::Edge(const Rect& r, EdgeKind kind) {
    RECT rect = ToRect(r);
    // BDR_SUNKENOUTER stays as the result for a kind outside the four cases.
    UINT edge = BDR_SUNKENOUTER;
    switch (kind) {
        case EdgeKind::SunkenOuter: edge = BDR_SUNKENOUTER; break;
        case EdgeKind::RaisedInner: edge = BDR_RAISEDINNER; break;
        case EdgeKind::Etched: edge = EDGE_ETCHED; break;
        case EdgeKind::Bump: edge = EDGE_BUMP; break;
    }
    DrawEdge(dc_, &rect, edge, BF_RECT);
}

void GdiCanvas::ButtonFace(const Rect& r, bool pushed) {
    RECT rect = ToRect(r);
    // DFCS_PUSHED draws the face pressed in; without it the face is drawn raised.
    DrawFrameControl(dc_, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
}

void GdiCanvas::Figure(ShapeType kind, const Rect& r, int corner, const PenSpec& pen, const BrushSpec& brush) {
    HPEN p = CreatePen(PenStyleOf(pen.style), pen.width, ToColorRef(pen.color, RGB(0, 0, 0)));
    HBRUSH b = FigureBrush(brush);
    // SelectObject returns the DC's previous objects. They are put back before p and b are
    // deleted, because a GDI object should not be deleted while it is still selected into a DC.
    HGDIOBJ old_pen = SelectObject(dc_, p);
    HGDIOBJ old_brush = SelectObject(dc_, b != nullptr ? static_cast<HGDIOBJ>(b) : GetStockObject(NULL_BRUSH));
    // TRANSPARENT keeps the gaps in hatched brushes and dashed pens from being filled with the
    // DC's background colour. The mode is not reset afterwards.
    SetBkMode(dc_, TRANSPARENT);
    switch (kind) {
        case ShapeType::Rectangle:
        case ShapeType::Square: Rectangle(dc_, r.left, r.top, r.right, r.bottom); break;
        case ShapeType::RoundRect:
        // corner is used as both the width and the height of the ellipse that rounds each corner.
        case ShapeType::RoundSquare: RoundRect(dc_, r.left, r.top, r.right, r.bottom, corner, corner); break;
        case ShapeType::Ellipse:
        case ShapeType::Circle: Ellipse(dc_, r.left, r.top, r.right, r.bottom); break;
    }
    SelectObject(dc_, old_pen);
    SelectObject(dc_, old_brush);
    DeleteObject(p);
    if (b != nullptr) DeleteObject(b);
}

Extent GdiCanvas::TextExtent(const Font& font, const std::string& text) {
    SelectObject(dc_, FontHandle(font));
    const std::wstring shown = Wide(text);
    SIZE size{0, 0};
    // An empty string skips the measurement, so its extent stays {0, 0}.
    if (!shown.empty()) GetTextExtentPoint32W(dc_, shown.c_str(), static_cast<int>(shown.size()), &size);
    return {size.cx, size.cy};
}

void GdiCanvas::Text(const Rect& r, const std::string& text, const Font& font, Color color, const TextBlock& how,
                     bool enabled) {
    SelectObject(dc_, FontHandle(font));
    if (enabled) {
        // color applies only when enabled; the disabled branch never receives it.
        SetTextColor(dc_, ToColorRef(color, GetSysColor(COLOR_WINDOWTEXT)));
        DrawTextBlock(dc_, ToRect(r), text, how);
    } else {
        DrawDisabledTextBlock(dc_, ToRect(r), text, how);
    }
}

bool GdiCanvas::CanDraw(const Picture& picture) {
    // A JPEG counts as drawable once it has decoded pixels; any other format needs PictureBitmap
    // to produce a bitmap.
    if (picture.GetFormat() == Picture::Format::Jpeg) return !picture.Pixels().empty();
    return PictureBitmap(picture) != nullptr;
}

void GdiCanvas::Draw(const Rect& dest, const Picture& picture, const Rect& source, bool transparent) {
    if (picture.GetFormat() == Picture::Format::Jpeg) {
        // A JPEG has no transparent colour: it is drawn opaque whatever is asked.
        DrawPixels(dc_, ToRect(dest), picture.Pixels().data(), picture.Width(), picture.Height());
        return;
    }
    // A picture without a bitmap draws nothing.
    if (HBITMAP bitmap = PictureBitmap(picture)) DrawBitmap(dc_, ToRect(dest), bitmap, ToRect(source), transparent);
}

// Draws the top-left gw x gh cell of the picture's bitmap with its top-left corner at (x, y).
// Nothing is drawn if there is no bitmap or if the bitmap is smaller than the cell.
void GdiCanvas::DrawEmbossed(int x, int y, const Picture& picture, int gw, int gh) {
    HBITMAP bitmap = PictureBitmap(picture);
    BITMAP bm{};
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof bm, &bm) == 0 || bm.bmWidth < gw || bm.bmHeight < gh) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = bm.bmWidth;
    info.bmiHeader.biHeight = -bm.bmHeight;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> pixels(static_cast<size_t>(bm.bmWidth) * bm.bmHeight);
    HDC screen = GetDC(nullptr);
    // The bitmap is read back as 32-bit top-down pixels through a screen DC, so vector row r is
    // image row r whatever the bitmap's own format. A partial read draws nothing.
    const int rows = GetDIBits(screen, bitmap, 0, bm.bmHeight, pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows != bm.bmHeight) return;
    // Pixels equal to this colour are skipped in both passes.
    const uint32_t transparent = pixels[static_cast<size_t>(gh - 1) * bm.bmWidth] & 0xFFFFFF;  // bottom left
    // The darker pixels in the highlight colour one pixel down and right, then in the shadow colour.
    const COLORREF colours[2] = {GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW)};
    for (int pass = 0; pass < 2; ++pass) {
        // Pass 0 draws the highlight shifted by one pixel; pass 1 then draws the shadow in place
        // on top of it. The shadow therefore covers the highlight except along the lower and right
        // edges.
        const int offset = pass == 0 ? 1 : 0;
        for (int row = 0; row < gh; ++row) {
            for (int col = 0; col < gw; ++col) {
                const uint32_t p = pixels[static_cast<size_t>(row) * bm.bmWidth + col] & 0xFFFFFF;
                if (p == transparent) continue;
                // Weighted brightness with 30, 59 and 11 percent for red, green and blue, read
                // from a 0x00RRGGBB word. For example, grey (128, 128, 128) gives 128 and is
                // drawn, while white gives 255 and is skipped.
                const int light = (((p >> 16) & 0xFF) * 30 + ((p >> 8) & 0xFF) * 59 + (p & 0xFF) * 11) / 100;
                if (light >= 192) continue;
                SetPixelV(dc_, x + col + offset, y + row + offset, colours[pass]);
            }
        }
    }
}

}  // namespace ui::win32
