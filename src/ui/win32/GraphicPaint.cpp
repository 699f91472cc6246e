/*
 * Paints each kind of windowless control into an HDC supplied by its parent. PaintGraphic picks a
 * painter by the control's dynamic type and leaves a control that matches none unpainted. Each
 * painter works in control-local coordinates from (0, 0) to (Width, Height) and reads the
 * control's properties directly, while the Gdi.h helpers do the filling, framing, text and bitmap
 * drawing. Painters that create a pen or brush restore the DC's previous objects before deleting
 * their own, but fonts and text colours are left selected. Only the speed button uses the
 * GraphicState, for its pressed and hot looks.
 */
#include "ui/win32/GraphicPaint.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ui/Accelerator.h"
#include "ui/Bevel.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Shape.h"
#include "ui/SpeedButton.h"
#include "ui/Splitter.h"
#include "ui/win32/Gdi.h"

namespace ui::win32 {

namespace {

// COLOR_BTNFACE and COLOR_WINDOWTEXT are the system colours passed to ToColorRef alongside the
// control's own colour and its font's colour.
COLORREF FaceColor(const ui::Control& c) { return ToColorRef(c.Color(), GetSysColor(COLOR_BTNFACE)); }
COLORREF FontColor(const ui::Control& c) { return ToColorRef(c.Font().Color(), GetSysColor(COLOR_WINDOWTEXT)); }

void PaintLabel(HDC dc, Label& label) {
    RECT r{0, 0, label.Width(), label.Height()};
    // A transparent label fills nothing, so whatever the parent painted shows around the caption's
    // text.
    if (!label.Transparent()) FillSolid(dc, r, FaceColor(label));
    SelectObject(dc, FontHandle(label.Font()));
    TextBlock how;
    how.wordWrap = label.WordWrap();
    how.accelerator = label.ShowAccelChar();
    how.align = label.Alignment();
    how.layout = label.Layout();
    // A disabled label leaves its font colour unused and hands the drawing to
    // DrawDisabledTextBlock.
    if (label.Enabled()) {
        SetTextColor(dc, FontColor(label));
        DrawTextBlock(dc, r, label.Caption(), how);
    } else {
        DrawDisabledTextBlock(dc, r, label.Caption(), how);
    }
}

// A button without a picture of its own for the disabled state shows its glyph embossed: the
// darker pixels in the highlight colour one pixel down and right, then in the shadow colour.
void DrawDisabledGlyph(HDC dc, POINT at, HBITMAP bitmap, int gw, int gh) {
    BITMAP bm{};
    // A bitmap that GetObjectW cannot describe, or one smaller than the glyph cell, draws nothing.
    if (GetObjectW(bitmap, sizeof bm, &bm) == 0 || bm.bmWidth < gw || bm.bmHeight < gh) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = bm.bmWidth;
    info.bmiHeader.biHeight = -bm.bmHeight;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> pixels(static_cast<size_t>(bm.bmWidth) * bm.bmHeight);
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, bm.bmHeight, pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows != bm.bmHeight) return;
    // The key colour is column 0 of the cell's last row. Every pixel matching it is left undrawn,
    // so the parent shows through.
    const uint32_t transparent = pixels[static_cast<size_t>(gh - 1) * bm.bmWidth] & 0xFFFFFF;  // bottom left
    const COLORREF colours[2] = {GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW)};
    for (int pass = 0; pass < 2; ++pass) {
        const int offset = pass == 0 ? 1 : 0;
        for (int y = 0; y < gh; ++y) {
            for (int x = 0; x < gw; ++x) {
                const uint32_t p = pixels[static_cast<size_t>(y) * bm.bmWidth + x] & 0xFFFFFF;
                if (p == transparent) continue;
                // Only pixels darker than 192 on the 30/59/11 weighted scale are drawn, so light
                // areas of the glyph vanish in the embossed look.
                const int light = (((p >> 16) & 0xFF) * 30 + ((p >> 8) & 0xFF) * 59 + (p & 0xFF) * 11) / 100;
                if (light >= 192) continue;
                SetPixelV(dc, at.x + x + offset, at.y + y + offset, colours[pass]);
            }
        }
    }
}

// Paints the face, then lays out the glyph and caption as one block along the layout's axis, then
// draws the glyph cell that matches the button's state, then the caption.
void PaintSpeedButton(HDC dc, SpeedButton& b, const GraphicState& state) {
    RECT r{0, 0, b.Width(), b.Height()};
    const bool enabled = b.Enabled();
    // Down is the latched state and state.pressed the live press. Either one sinks the face and
    // shifts the content by one pixel.
    const bool sunk = b.Down() || state.pressed;
    if (!b.Flat()) {
        DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (sunk ? DFCS_PUSHED : 0));
    } else {
        if (!b.Transparent()) FillSolid(dc, r, FaceColor(b));
        // A flat button has a border only when sunk, or while hot and enabled. At rest it shows
        // just its face, or nothing at all if transparent.
        if (sunk)
            DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
        else if (state.hot && enabled)
            DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
    }

    // Glyph and caption as one block, placed as the class library's button layout places them.
    const Picture& glyph = b.Glyph();
    HBITMAP bitmap = PictureBitmap(glyph);
    // A NumGlyphs value below 1 counts as 1, so the division for gw never divides by zero. The
    // glyph picture holds n equal cells side by side.
    const int n = std::max(1, b.NumGlyphs());
    const int gw = bitmap != nullptr ? glyph.Width() / n : 0, gh = bitmap != nullptr ? glyph.Height() : 0;
    SelectObject(dc, FontHandle(b.Font()));
    // The width is measured on StripAccelerator's result, while the caption is drawn below from
    // the raw Caption with accelerator handling on.
    const std::wstring shown = Wide(StripAccelerator(b.Caption()));
    SIZE ts{0, 0};
    if (!shown.empty()) GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &ts);
    const int w = b.Width(), h = b.Height();
    // Spacing applies only when there is both a glyph and a caption. Otherwise it is 0, which also
    // rules out the automatic spacing below.
    int spacing = (gw > 0 && !shown.empty()) ? b.Spacing() : 0;
    const bool horizontal = b.Layout() == GlyphLayout::Left || b.Layout() == GlyphLayout::Right;
    const int total = horizontal ? gw + spacing + ts.cx : gh + spacing + ts.cy;
    const int room = horizontal ? w : h;
    int margin = b.Margin();
    // A negative margin centres the block. Example: width 100, gw 16, text 40 and spacing 4 give
    // total 60, so margin = (100 - 60) / 2 = 20. If spacing is negative too, the free room is
    // split three ways: (100 - 56) / 3 = 14 for both.
    if (margin < 0) {
        if (spacing < 0) {
            margin = (room - (horizontal ? gw + ts.cx : gh + ts.cy)) / 3;
            spacing = margin;
        } else {
            margin = (room - total) / 2;
        }
    } else if (spacing < 0) {
        // With a fixed margin and a negative spacing, half of the room left after the margin
        // becomes the spacing.
        spacing = (room - margin - (horizontal ? gw + ts.cx : gh + ts.cy)) / 2;
    }
    // Both parts start centred on both axes, and the layout case then overrides only the stacking
    // axis. The +1 rounds odd leftovers up: w 21 and gw 16 give (21 - 16 + 1) / 2 = 3.
    POINT gp{(w - gw + 1) / 2, (h - gh + 1) / 2}, tp{(w - ts.cx + 1) / 2, (h - ts.cy + 1) / 2};
    switch (b.Layout()) {
        case GlyphLayout::Left:
            gp.x = margin;
            tp.x = gp.x + gw + spacing;
            break;
        case GlyphLayout::Right:
            // Right and Bottom measure the margin from the far edge and place the text before the
            // glyph.
            gp.x = w - margin - gw;
            tp.x = gp.x - spacing - ts.cx;
            break;
        case GlyphLayout::Top:
            gp.y = margin;
            tp.y = gp.y + gh + spacing;
            break;
        case GlyphLayout::Bottom:
            gp.y = h - margin - gh;
            tp.y = gp.y - spacing - ts.cy;
            break;
    }
    if (sunk) {
        ++gp.x;
        ++gp.y;
        ++tp.x;
        ++tp.y;
    }
    // Only a single-cell glyph is embossed when disabled. With two or more cells, cell 1 is drawn
    // instead.
    if (bitmap != nullptr && !enabled && n == 1) {
        DrawDisabledGlyph(dc, gp, bitmap, gw, gh);
    } else if (bitmap != nullptr) {
        // The cell priority runs from disabled (1) to pressed (2) to down (3), each taken only if
        // the picture has that many cells. Otherwise cell 0 is used.
        int index = 0;
        if (!enabled && n >= 2)
            index = 1;
        else if (state.pressed && n >= 3)
            index = 2;
        else if (b.Down() && n >= 4)
            index = 3;
        // The source is the index-th cell of the strip, for example 32..48 for gw 16 and index 2,
        // and it is drawn transparently.
        DrawBitmap(dc, {gp.x, gp.y, gp.x + gw, gp.y + gh}, bitmap, {index * gw, 0, (index + 1) * gw, gh}, true);
    }
    if (!shown.empty()) {
        // The text rectangle is exactly the measured extent placed at tp.
        RECT tr{tp.x, tp.y, tp.x + ts.cx, tp.y + ts.cy};
        TextBlock how;
        how.accelerator = true;
        if (enabled) {
            SetTextColor(dc, FontColor(b));
            DrawTextBlock(dc, tr, b.Caption(), how);
        } else {
            DrawDisabledTextBlock(dc, tr, b.Caption(), how);
        }
    }
}

// Draws the picture at its own size, or scaled to the control, at the top-left or centred.
void PaintImage(HDC dc, Image& image) {
    const Picture& pic = image.Picture();
    if (pic.Empty()) return;
    const bool jpeg = pic.GetFormat() == Picture::Format::Jpeg;
    // A JPEG is drawn from its pixels and needs no bitmap. Any other format without a bitmap draws
    // nothing.
    HBITMAP bitmap = jpeg ? nullptr : PictureBitmap(pic);
    if (!jpeg && bitmap == nullptr) return;
    const int pw = pic.Width(), ph = pic.Height(), cw = image.Width(), ch = image.Height();
    int w = pw, h = ph;
    // Scaling happens when Stretch is on, or when Proportional is on and the picture overflows the
    // control. A picture smaller than the control is enlarged only when Stretch is on.
    if (image.Stretch() || (image.Proportional() && (w > cw || h > ch))) {
        // The longer side is fitted first and the other is then clamped. A 200 x 100 picture in a
        // 100 x 100 control gets w 100 and h 100 / 2.0 = 50. In a 100 x 40 control, h 50 exceeds
        // 40, so h becomes 40 and w = 40 * 2.0 = 80.
        if (image.Proportional() && w > 0 && h > 0) {
            const double aspect = static_cast<double>(w) / h;
            if (w > h) {
                w = cw;
                h = static_cast<int>(cw / aspect);
                if (h > ch) {
                    h = ch;
                    w = static_cast<int>(ch * aspect);
                }
            } else {
                h = ch;
                w = static_cast<int>(ch * aspect);
                if (w > cw) {
                    w = cw;
                    h = static_cast<int>(cw / aspect);
                }
            }
        } else {
            // Stretching without Proportional, or a proportional picture with a zero side, fills
            // the whole control.
            w = cw;
            h = ch;
        }
    }
    int x = 0, y = 0;
    // Centring uses the final size. Without Center, an unscaled picture larger than the control is
    // cut off by the clip at the control's bounds.
    if (image.Center()) {
        x = (cw - w) / 2;
        y = (ch - h) / 2;
    }
    // A JPEG has no transparent colour: it is drawn opaque whatever Transparent says.
    if (jpeg)
        DrawPixels(dc, {x, y, x + w, y + h}, pic.Pixels().data(), pw, ph);
    else
        DrawBitmap(dc, {x, y, x + w, y + h}, bitmap, {0, 0, pw, ph}, image.Transparent());
}

// Returns a new brush that PaintShape deletes, or nullptr for Clear or any unlisted style, which
// is drawn with the stock NULL_BRUSH.
HBRUSH ShapeBrush(const Shape& s) {
    const COLORREF c = ToColorRef(s.BrushColor(), RGB(255, 255, 255));
    switch (s.BrushStyle()) {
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

void PaintShape(HDC dc, Shape& s) {
    // Pen styles not listed keep PS_SOLID.
    int style = PS_SOLID;
    switch (s.PenStyle()) {
        case PenStyle::Dash: style = PS_DASH; break;
        case PenStyle::Dot: style = PS_DOT; break;
        case PenStyle::DashDot: style = PS_DASHDOT; break;
        case PenStyle::DashDotDot: style = PS_DASHDOTDOT; break;
        case PenStyle::Clear: style = PS_NULL; break;
        case PenStyle::InsideFrame: style = PS_INSIDEFRAME; break;
        default: break;
    }
    HPEN pen = CreatePen(style, s.PenWidth(), ToColorRef(s.PenColor(), RGB(0, 0, 0)));
    HBRUSH brush = ShapeBrush(s);
    HGDIOBJ old_pen = SelectObject(dc, pen);
    HGDIOBJ old_brush = SelectObject(dc, brush != nullptr ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH));
    // TRANSPARENT keeps the DC's background colour out of the gaps in hatches and dashes.
    SetBkMode(dc, TRANSPARENT);
    // The class library's geometry: the pen's width stays inside the bounds.
    int x = s.PenWidth() / 2, y = x;
    int w = s.Width() - s.PenWidth() + 1, h = s.Height() - s.PenWidth() + 1;
    // With PenWidth 0 the +1 is cancelled, so a 50 x 30 shape spans 0..50 by 0..30.
    if (s.PenWidth() == 0) {
        --w;
        --h;
    }
    const ShapeType k = s.Kind();
    // Square kinds take the shorter side and centre it. Example: w 48 and h 28 give side 28, and x
    // moves right by 10.
    if (k == ShapeType::Square || k == ShapeType::RoundSquare || k == ShapeType::Circle) {
        const int side = std::min(w, h);
        x += (w - side) / 2;
        y += (h - side) / 2;
        w = h = side;
    }
    switch (k) {
        case ShapeType::Rectangle:
        case ShapeType::Square: Rectangle(dc, x, y, x + w, y + h); break;
        case ShapeType::RoundRect:
        case ShapeType::RoundSquare: {
            // The corner ellipse is a quarter of the shorter side: 28 gives 7.
            const int corner = std::min(w, h) / 4;
            RoundRect(dc, x, y, x + w, y + h, corner, corner);
            break;
        }
        case ShapeType::Ellipse:
        case ShapeType::Circle: Ellipse(dc, x, y, x + w, y + h); break;
    }
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(pen);
    if (brush != nullptr) DeleteObject(brush);
}

void PaintBevel(HDC dc, Bevel& b) {
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const bool lowered = b.Style() == BevelStyle::Lowered;
    // Lowered puts the shadow first and the highlight second; raised swaps them.
    const COLORREF c1 = lowered ? shadow : light, c2 = lowered ? light : shadow;
    const int w = b.Width(), h = b.Height();
    RECT r{0, 0, w, h};
    switch (b.Kind()) {
        case BevelShape::Box: Frame3D(dc, r, c1, c2, 1); break;
        // Frame is etched when lowered and bumped when raised.
        case BevelShape::Frame: DrawEdge(dc, &r, lowered ? EDGE_ETCHED : EDGE_BUMP, BF_RECT); break;
        case BevelShape::TopLine:
            // Each line kind is two one-pixel strips along its side, with c1 always the upper or
            // left strip of the pair.
            FillSolid(dc, {0, 0, w, 1}, c1);
            FillSolid(dc, {0, 1, w, 2}, c2);
            break;
        case BevelShape::BottomLine:
            FillSolid(dc, {0, h - 2, w, h - 1}, c1);
            FillSolid(dc, {0, h - 1, w, h}, c2);
            break;
        case BevelShape::LeftLine:
            FillSolid(dc, {0, 0, 1, h}, c1);
            FillSolid(dc, {1, 0, 2, h}, c2);
            break;
        case BevelShape::RightLine:
            FillSolid(dc, {w - 2, 0, w - 1, h}, c1);
            FillSolid(dc, {w - 1, 0, w, h}, c2);
            break;
        // A spacer paints nothing, so the parent shows through.
        case BevelShape::Spacer: break;
    }
}

void PaintSplitter(HDC dc, Splitter& s) {
    RECT r{0, 0, s.Width(), s.Height()};
    FillSolid(dc, r, FaceColor(s));
    // Beveled adds a raised inner edge over the face fill.
    if (s.Beveled()) DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
}

}  // namespace

// The first dynamic_cast that matches decides the painter. A control of none of these types paints
// nothing.
void PaintGraphic(HDC dc, ui::Control& control, const GraphicState& state) {
    if (auto* l = dynamic_cast<Label*>(&control))
        PaintLabel(dc, *l);
    else if (auto* b = dynamic_cast<SpeedButton*>(&control))
        PaintSpeedButton(dc, *b, state);
    else if (auto* i = dynamic_cast<Image*>(&control))
        PaintImage(dc, *i);
    else if (auto* s = dynamic_cast<Shape*>(&control))
        PaintShape(dc, *s);
    else if (auto* v = dynamic_cast<Bevel*>(&control))
        PaintBevel(dc, *v);
    else if (auto* p = dynamic_cast<Splitter*>(&control))
        PaintSplitter(dc, *p);
}

}  // namespace ui::win32
