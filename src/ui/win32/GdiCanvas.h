/*
 * Declares the GDI implementation of ui::Canvas. Every drawing call goes to the one HDC given at
 * construction.
 */
#pragma once
#include <windows.h>

#include "ui/Canvas.h"

namespace ui::win32 {

// A canvas on a DC whose origin is at the control's top-left corner.
class GdiCanvas : public ui::Canvas {
public:
    // The DC is only stored, never released or reset here, so the caller must keep it valid while
    // the canvas is in use.
    explicit GdiCanvas(HDC dc) : dc_(dc) {}

    void Fill(const Rect& r, Color color) override;
    void Frame(const Rect& r, Color topLeft, Color bottomRight, int width) override;
    void Edge(const Rect& r, EdgeKind kind) override;
    void ButtonFace(const Rect& r, bool pushed) override;
    void Figure(ShapeType kind, const Rect& r, int corner, const PenSpec& pen, const BrushSpec& brush) override;
    Extent TextExtent(const Font& font, const std::string& text) override;
    void Text(const Rect& r, const std::string& text, const Font& font, Color color, const TextBlock& how,
              bool enabled) override;
    bool CanDraw(const Picture& picture) override;
    void Draw(const Rect& dest, const Picture& picture, const Rect& source, bool transparent) override;
    void DrawEmbossed(int x, int y, const Picture& picture, int width, int height) override;

private:
    HDC dc_;
};

}  // namespace ui::win32
